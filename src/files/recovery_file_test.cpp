// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/recovery_file.h"

#include <gtest/gtest.h>

#include "files/files_test_support.h"
#include "files/sheet_file_writer.h"
#include "files/sheet_fingerprint.h"

namespace celunova {
namespace {

using testing::FailingFileSystem;
using testing::readBytes;
using testing::TempFolder;
using testing::TestSheet;
using testing::writeBytes;

// Writes recovery files into a temporary folder and reads them into a second sheet, then compares
// the two sheets by the text a sheet file would hold, which spares a check of each field. fill()
// gives the sample content: a text, a formula, a column width, a name and the user's place. Other
// cases feed the reader bytes made by hand, or make the disk fail. The last test leaves files
// aside and checks the fingerprint that tells whether a sheet has changed; its undo steps put back
// the values of fill(), so the two must change together.
void fill(TestSheet& t) {
  TCELULA& a = *t.sheet.createCell({1, 1});
  a.text = "Total";
  a.kind = kKindAlpha;
  TCELULA& b = *t.sheet.createCell({2, 7});
  b.text = "=A1*2";
  b.kind = kKindFormula;
  // Value and kind of the result are set by hand, as fill() calculates nothing: 24 does not come
  // from A1, which holds a text.
  b.value = 24;
  b.resultKind = kResultNumber;
  t.sheet.colWidth[3] = 40;
  t.sheet.sheetName = "vendas";
  t.at.cursor = {2, 7};
  t.at.block = {{1, 1}, {2, 7}};
}

TEST(RecoveryFile, GivesBackTheSheetItsPlaceAndItsFileName) {
  TempFolder folder;
  PosixFileSystem fs;
  TestSheet before;
  fill(before);
  const std::string path = folder.file("recupera.pla");
  // The escape \xF3 ends at the "r", which is no hex digit; a letter from a to f there would be
  // taken into it.
  const std::string name = "relat\xF3rio.PLA";  // cp1252, as typed
  ASSERT_EQ(writeRecoveryFile(before.sheet, before.at, name, path, fs).status, SaveStatus::kOk);

  TestSheet after;
  std::string fileName;
  const LoadResult read = readRecoveryFile(after.sheet, after.at, fileName, path, fs);
  ASSERT_EQ(read.status, LoadStatus::kOk) << read.detail;
  EXPECT_EQ(fileName, name);
  // The positions go into the text too, so this also checks the cursor and the block.
  EXPECT_EQ(sheetFileText(after.sheet, after.at), sheetFileText(before.sheet, before.at));
  // Looks at the bytes themselves: a change made alike in writer and reader would pass the checks
  // above.
  EXPECT_TRUE(
      readBytes(path).starts_with("*CELUNOVA-RECUPERACAO\r\nrelat\xF3rio.PLA\r\n*NOMEPLAN"));
}

TEST(RecoveryFile, AnEmptySheetNameStaysEmpty) {
  TempFolder folder;
  PosixFileSystem fs;
  TestSheet before;
  const std::string path = folder.file("r.pla");
  ASSERT_EQ(writeRecoveryFile(before.sheet, before.at, "a.PLA", path, fs).status, SaveStatus::kOk);
  TestSheet after;
  std::string fileName;
  ASSERT_EQ(readRecoveryFile(after.sheet, after.at, fileName, path, fs).status, LoadStatus::kOk);
  // Fails if "a.PLA", the name in the head, were taken as the name of the sheet.
  EXPECT_EQ(after.sheet.sheetName, "");
}

TEST(RecoveryFile, ANameThatWouldBreakItsLineIsDropped) {
  TempFolder folder;
  PosixFileSystem fs;
  TestSheet before;
  fill(before);
  const std::string path = folder.file("r.pla");
  // Written as it is, this name would spread over three lines, and the reader would take "*" for
  // the start of the sheet.
  ASSERT_EQ(writeRecoveryFile(before.sheet, before.at, "a\r\n*\r\n.PLA", path, fs).status,
            SaveStatus::kOk);
  TestSheet after;
  // Starts out filled, to show that reading an empty name line overwrites it.
  std::string fileName = "old";
  ASSERT_EQ(readRecoveryFile(after.sheet, after.at, fileName, path, fs).status, LoadStatus::kOk);
  EXPECT_EQ(fileName, "");
  EXPECT_EQ(sheetFileText(after.sheet, after.at), sheetFileText(before.sheet, before.at));
}

TEST(RecoveryFile, RefusesWhatIsNotARecoveryFile) {
  TempFolder folder;
  PosixFileSystem fs;
  TestSheet t;
  fill(t);
  // The cases stop at different points: the first has another first line, the second and the last
  // have no line end to find, the tab (9, below 32) fails the check of the name, and the cut sheet
  // passes the head and fails in the sheet reader.
  const struct {
    const char* what;
    std::string bytes;
    LoadStatus status;
  } kCases[] = {
      {"a plain sheet file", sheetFileText(t.sheet, t.at), LoadStatus::kReadError},
      {"only the mark", "*CELUNOVA-RECUPERACAO", LoadStatus::kReadError},
      {"a name with a control character", "*CELUNOVA-RECUPERACAO\r\na\tb\r\n",
       LoadStatus::kReadError},
      {"a sheet cut short inside its last record",
       "*CELUNOVA-RECUPERACAO\r\na.PLA\r\n" +
           sheetFileText(t.sheet, t.at).substr(0, sheetFileText(t.sheet, t.at).size() - 10),
       LoadStatus::kReadError},
      {"an empty file", "", LoadStatus::kReadError},
  };
  for (const auto& c : kCases) {
    const std::string path = folder.file("r.pla");
    writeBytes(path, c.bytes);
    // A new sheet each time, so that what a refused file left behind cannot reach the next case.
    TestSheet after;
    std::string fileName;
    EXPECT_EQ(readRecoveryFile(after.sheet, after.at, fileName, path, fs).status, c.status)
        << c.what;
  }
  TestSheet after;
  std::string fileName;
  // No file at all has its own status, apart from a file that cannot be used.
  EXPECT_EQ(readRecoveryFile(after.sheet, after.at, fileName, folder.file("none"), fs).status,
            LoadStatus::kMissing);
}

TEST(RecoveryFile, AFailedWriteKeepsThePreviousCopy) {
  TempFolder folder;
  PosixFileSystem fs;
  TestSheet t;
  fill(t);
  const std::string path = folder.file("r.pla");
  ASSERT_EQ(writeRecoveryFile(t.sheet, t.at, "a.PLA", path, fs).status, SaveStatus::kOk);
  const std::string kept = readBytes(path);
  // The sheet must differ from the saved one, or a file wrongly replaced would look the same.
  t.sheet.deleteCell({1, 1});
  // Ten bytes end inside the mark, which has 21, so the write fails in the head.
  FailingFileSystem full(FailingFileSystem::Step::kAppend, 10);
  EXPECT_EQ(writeRecoveryFile(t.sheet, t.at, "a.PLA", path, full).status, SaveStatus::kWriteError);
  EXPECT_EQ(readBytes(path), kept);
  // One entry means that no temporary file stayed beside the recovery file.
  EXPECT_EQ(folder.entries().size(), 1u);
}

TEST(SheetFingerprint, FollowsWhatASaveKeepsOfTheSheetOnly) {
  TestSheet t;
  fill(t);
  const uint64_t saved = sheetFingerprint(t.sheet);
  const struct {
    const char* what;
    void (*change)(TestSheet&);
    void (*undo)(TestSheet&);
  } kCases[] = {
      {"a cell's text",
       [](TestSheet& s) {
         s.sheet.cellAt({1, 1})->text = "Soma";
       },
       [](TestSheet& s) {
         s.sheet.cellAt({1, 1})->text = "Total";
       }},
      {"a cell's format",
       [](TestSheet& s) {
         s.sheet.cellAt({2, 7})->format = kFormatMoney;
       },
       [](TestSheet& s) {
         s.sheet.cellAt({2, 7})->format = kFormatGeneral;
       }},
      {"a column width", [](TestSheet& s) { s.sheet.colWidth[3] = 10; },
       [](TestSheet& s) { s.sheet.colWidth[3] = 40; }},
      {"the sheet's name", [](TestSheet& s) { s.sheet.sheetName = "x"; },
       [](TestSheet& s) { s.sheet.sheetName = "vendas"; }},
      {"a new cell",
       [](TestSheet& s) {
         // Column 26, row 50000 is the last cell of the sheet. It is left empty, so the cell's
         // being there must count by itself.
         s.sheet.createCell({26, 50000});
       },
       [](TestSheet& s) {
         s.sheet.deleteCell({26, 50000});
       }},
  };
  for (const auto& c : kCases) {
    // Each case changes one thing and puts it back, so the next one starts from the saved state
    // again.
    c.change(t);
    EXPECT_NE(sheetFingerprint(t.sheet), saved) << c.what;
    c.undo(t);
    EXPECT_EQ(sheetFingerprint(t.sheet), saved) << c.what << " put back";
  }
  // Where the user stands is not the sheet's content.
  t.at.cursor = {5, 5};
  EXPECT_EQ(sheetFingerprint(t.sheet), saved);
}

}  // namespace
}  // namespace celunova
