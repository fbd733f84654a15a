// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/file_commands.h"

#include "app/chosen_file_names.h"

#include "app/messages.h"
#include "app/sheet_display.h"
#include "app/sheet_view.h"
#include "app/unsaved_changes.h"
#include "console/console.h"
#include "console/key_codes.h"
#include "files/csv_export.h"
#include "files/csv_import.h"
#include "files/file_names.h"
#include "files/sheet_file.h"
#include "files/text_export.h"
#include "settings/suite_folder.h"
#include "sheet/sheet.h"
#include "sheet/sheet_engine.h"
#include "widgets/file_chooser.h"
#include "widgets/line_editor.h"

namespace celunova {
namespace {

// Runs the commands that read, save, import and export a sheet: each asks for a name, calls the
// reader or writer and turns its status into a message. Readers finish by recalculating, marking
// the sheet as saved and redrawing. The view's fileName is the shared state that matters most, as
// it decides where a later save writes; it is cleared after failed reads and set with care after
// imports. Names picked from the list are registered with the file system before the file is
// opened, so that the real file is found.
constexpr int kNameLength = 255;
constexpr int kNameWidth = 80;
constexpr int kFileListRows = 10;

// "Erro de escrita em disco", with the reason when the user can act on it.
std::string_view writeErrorMessage(const DiskError& error) {
  switch (error.failure) {
    case DiskFailure::kDiskFull:
      return "PLESCCHE";
    case DiskFailure::kNoPermission:
      return "PLESCPER";
    case DiskFailure::kReadOnly:
      return "PLESCSOL";
    case DiskFailure::kNoFolder:
      return "PLESCPAS";
    case DiskFailure::kBrokenLink:
      return "PLESCLNK";
    case DiskFailure::kNone:
    case DiskFailure::kOther:
      break;
  }
  return "PLERRESC";
}

}  // namespace

void FileCommands::waitForKey() {
  // An extended key arrives as two reads. The second is taken here too, or its code would pass for
  // the next key pressed.
  if (p_.console.readKey() == key::kExtended) p_.console.readKey();
}

void FileCommands::redrawAfterReading() {
  p_.display.drawScreen();
  p_.display.drawColumnHeaders();
  p_.display.redrawSheet();
}

bool FileCommands::saveSheet(std::string_view fileName) {
  p_.messages.statusMessage("PLGRVAND");
  // The qualified name reaches the free function; unqualified, the member of the same name would
  // hide it. The same holds for loadSheet, importCsv and the exports.
  const SaveResult result = celunova::saveSheet(p_.sheet, p_.view.positions(), fileName, p_.fs);
  switch (result.status) {
    case SaveStatus::kOk:
      // Only a completed write clears the unsaved state; after the other results the user is still
      // asked before the work is given up.
      p_.changes.markSaved();
      p_.messages.statusMessage("PLOK");
      return true;
    case SaveStatus::kNoFileName:
      p_.console.gotoXY(1, 2);
      p_.messages.statusMessage("PLERRNOM");
      return false;
    case SaveStatus::kWriteError:
      p_.messages.statusMessage(writeErrorMessage(result.error));
      return false;
  }
  return false;
}

bool FileCommands::loadSheet(std::string_view fileName) {
  p_.messages.statusMessage("PLLENDO");
  SheetPositions at = p_.view.positions();
  const LoadResult result = celunova::loadSheet(p_.sheet, at, fileName, p_.fs);
  // Done before the status is examined, so the view takes the positions in `at` on every outcome.
  p_.view.setPositions(at);
  switch (result.status) {
    case LoadStatus::kNoFileName:
      p_.messages.statusMessage("PLERRNOM");
      return false;
    // The name is kept here, unlike after the two failures below: no file stands under it that a
    // later save could write over.
    case LoadStatus::kMissing:
      p_.messages.statusMessage("PLARQNAO");
      return false;
    case LoadStatus::kCannotOpen:
      forgetFileName();
      p_.messages.statusMessage("PLARQNAO");
      return false;
    case LoadStatus::kReadError:
      forgetFileName();
      p_.console.gotoXY(1, 2);
      p_.messages.showMessage("PLERRLEI");
      waitForKey();
      // Not a return: what the sheet now holds is still calculated and shown. The caller learns of
      // the failure from the false at the end, and the file name is already forgotten.
      break;
    case LoadStatus::kOk:
      break;
  }
  // The file keeps no result texts: formulas show nothing until computed.
  p_.engine.recalcAll();
  // Comes after the recalculation, so that nothing it changes can leave a sheet just read counted
  // as unsaved.
  p_.changes.markSaved();
  redrawAfterReading();
  p_.console.setWindowTitle("Celunova " + p_.sheet.sheetName);
  return result.status == LoadStatus::kOk;
}

// Saving later must not write the sheet format over the imported file,
// nor over a sheet file of the same name that the user did not open.
void FileCommands::adoptImportedName(std::string_view importedName) {
  const std::string sheetName = sheetFileNameAfterImport(importedName);
  // An empty name makes saveCommand ask, which leaves the choice of writing over the existing file
  // to the user.
  p_.view.fileName = fileExists(osPath(sheetName)) ? std::string() : sheetName;
}

// After a read that failed, F2 and finish S must ask for a name: the name
// is that of a file that could not be read, or, for an import, that of the
// sheet the import cleared. Taking it without asking would write over a
// file the user still needs (a 200 KB sheet became 197 bytes that way).
void FileCommands::forgetFileName() {
  p_.view.fileName.clear();
}

bool FileCommands::importCsv(std::string_view fileName) {
  const ImportResult result = celunova::importCsv(p_.sheet, p_.engine, fileName, p_.fs);
  switch (result.status) {
    case ImportStatus::kMissing:
    case ImportStatus::kCannotOpen:
      forgetFileName();
      p_.messages.statusMessage("PLARQNAO");
      return false;
    case ImportStatus::kReadError:
      forgetFileName();
      p_.messages.showMessage("PLERRLEI");
      waitForKey();
      redrawAfterReading();
      return false;
    // The sheet is kept and goes through the common ending, but the result is false, so
    // readCommand does not add its message of success.
    case ImportStatus::kTooManyLines:
      p_.messages.statusMessage("PLERMAXI");
      waitForKey();
      break;
    case ImportStatus::kOk:
      // Rejected formulas are reported, yet the import still counts as done and returns true.
      if (!result.rejectedFormulas.empty()) p_.messages.statusMessage("PLERREXP");
      break;
  }
  if (result.commaSeparated) p_.messages.statusMessage("PLCSVVIR");
  adoptImportedName(fileName);
  p_.engine.recalcAll();
  p_.changes.markSaved();
  redrawAfterReading();
  return result.status == ImportStatus::kOk;
}

// Returns false and leaves `name` untouched when no name is given. Callers that pass the view's
// fileName directly depend on this to keep the earlier name.
bool FileCommands::askFileName(std::string_view ext, std::string& name) {
  p_.messages.promptMessage("PLQUENOM");
  const FileName answer = p_.chooser.editFileName(kFileListRows, "*." + std::string(ext));
  const std::string typed = fileNameWithExtension(answer.text, ext);
  if (typed.empty()) {
    p_.messages.promptMessage();
    p_.messages.statusMessage("PLDESIS");
    return false;
  }
  // A name picked from the list keeps its real bytes on disk, even where cp1252 has no letter.
  if (typed == answer.text && !answer.diskPath.empty())
    p_.fs.remember(osPath(typed), answer.diskPath);
  name = typed;
  return true;
}

bool FileCommands::offerToSave() {
  // With no used row there is nothing to lose, so the question is skipped and the caller goes on.
  if (p_.sheet.lastUsedRow() == 0) return true;
  p_.messages.promptMessage("PLQUERGV");
  // Esc is the one answer that stops the caller. "s" or "S" calls saveCommand first, and other
  // keys go on without it. For an extended key the second code is read and dropped, so it cannot
  // be taken for an "s".
  const uint8_t key = p_.console.readKey();
  if (key == key::kExtended) {
    p_.console.readKey();
  } else if (key == key::kEsc) {
    p_.messages.showMessage("PLDESIS");
    return false;
  }
  if (key == 's' || key == 'S') saveCommand();
  return true;
}

void FileCommands::readCommand(ReadFormat format) {
  if (!offerToSave()) return;
  // The sheet is given up here, saved or not, as the user answered.
  p_.sheet.clearAllCells();
  p_.changes.markSaved();
  p_.view.redrawNeeded = true;
  if (format == ReadFormat::Csv) {
    // Given up, the previous name is a sheet file: nothing to import.
    std::string name;
    if (askFileName("CSV", name) && importCsv(name)) p_.messages.statusMessage("PLLIDA");
    return;
  }
  // The answer is not tested: when the user gives up, fileName still holds the previous name and
  // that sheet is read again. With no previous name the sheet stays empty.
  askFileName("PLA", p_.view.fileName);
  // A copy is needed because loadSheet takes a view of the text and may clear fileName through
  // forgetFileName while still working with it.
  const std::string name = p_.view.fileName;
  if (!name.empty() && loadSheet(name)) p_.messages.statusMessage("PLLIDA");
}

void FileCommands::saveCommand() {
  // Asked only while the sheet has no name; later saves go to the same file without a question.
  if (p_.view.fileName.empty()) askFileName("PLA", p_.view.fileName);
  const std::string name = p_.view.fileName;
  if (saveSheet(name)) p_.messages.statusMessage("PLGRAVAD");
}

// Changes only the name that later saves use; no file on disk is renamed.
void FileCommands::renameCommand() {
  askFileName("PLA", p_.view.fileName);
}

bool FileCommands::editExportName(std::string_view promptKey, std::string& name) {
  p_.messages.promptMessage(promptKey);
  // Editing starts where the prompt left the screen cursor, with the proposed name already in the
  // field. The limit is 255 characters in a field 80 wide, so a long name has to scroll.
  const int key =
      p_.editor.editLine(name, p_.console.whereX(), p_.console.whereY(), kNameLength, kNameWidth);
  if (key == key::kEsc) {
    p_.messages.statusMessage("PLDESIS");
    return false;
  }
  return true;
}

// Success does not mark the sheet as saved: an export is a copy in another format, and the user is
// still asked about unsaved changes afterwards.
void FileCommands::reportExport(const ExportResult& result) {
  switch (result.status) {
    case ExportStatus::kOk:
      p_.messages.statusMessage("PLOK");
      return;
    case ExportStatus::kNoFileName:
      p_.messages.statusMessage("PLDESIS");
      return;
    case ExportStatus::kEmptySheet:
      p_.messages.statusMessage("PLVAZIA");
      return;
    case ExportStatus::kWriteError:
      p_.messages.statusMessage(writeErrorMessage(result.error));
      return;
  }
}

void FileCommands::exportCsvCommand() {
  p_.messages.statusMessage("PLEXPORT");
  // Checked before the name is asked for, so the user does not type one for nothing.
  if (p_.sheet.lastUsedRow() == 0) {
    p_.messages.statusMessage("PLVAZIA");
    return;
  }
  std::string name = proposedCsvName(p_.view.fileName);
  if (editExportName("PLEDICSV", name)) reportExport(celunova::exportCsv(p_.sheet, name, p_.fs));
}

void FileCommands::exportOfficeCommand(OfficeFormat format) {
  p_.messages.statusMessage("PLEXPORT");
  if (p_.sheet.lastUsedRow() == 0) {
    p_.messages.statusMessage("PLVAZIA");
    return;
  }
  std::string name = proposedOfficeName(p_.view.fileName, officeExtension(format));
  const std::string_view prompt = format == OfficeFormat::kXlsx ? "PLEDIXLS" : "PLEDIODS";
  if (editExportName(prompt, name)) {
    reportExport(exportOffice(p_.sheet, name, format, p_.fs));
  }
}

// True means the failure was reported and the import must stop. Only a read error waits for a key;
// the other failures leave just a message.
bool FileCommands::reportOfficeFailure(OfficeImportStatus status) {
  switch (status) {
    case OfficeImportStatus::kOk:
      return false;
    case OfficeImportStatus::kCannotOpen:
      p_.messages.statusMessage("PLARQNAO");
      return true;
    case OfficeImportStatus::kReadError:
      p_.messages.showMessage("PLERRLEI");
      waitForKey();
      return true;
    case OfficeImportStatus::kNotOffice:
      p_.messages.statusMessage("PLNAOPLA");
      return true;
    case OfficeImportStatus::kEncrypted:
      p_.messages.statusMessage("PLSENHA");
      return true;
    case OfficeImportStatus::kTooLarge:
      p_.messages.statusMessage("PLGRANDE");
      return true;
    case OfficeImportStatus::kDamaged:
      p_.messages.statusMessage("PLDANIFI");
      return true;
  }
  // Reached only by a value outside the listed ones, which counts as a failure, so the sheet is
  // not cleared for it.
  return true;
}

// The user hears which sheet was read when the file has several, what had
// to be left out, and how many formulas came in as their results.
void FileCommands::reportOfficeImport(const OfficeSheet& values, const OfficeFill& fill) {
  p_.messages.statusMessage("PLLIDA");
  if (values.sheetNames.size() > 1) {
    // The count goes before the message and the name of the sheet read after it; with a single
    // sheet there was no choice to report.
    p_.messages.statusMessage(std::to_string(values.sheetNames.size()) + " ", "PLFOLHAS",
                              values.sheetNames[values.sheetRead]);
  }
  if (values.cutColumns || values.cutRows) p_.messages.statusMessage("PLCORTAD");
  if (fill.formulasAsValues > 0) {
    p_.messages.statusMessage(std::to_string(fill.formulasAsValues) + " ",
                              fill.formulasAsValues == 1 ? "PLFORVA1" : "PLFORVAL", {});
  }
}

bool FileCommands::importOffice(std::string_view fileName, OfficeFormat format) {
  p_.messages.statusMessage("PLLENDO");
  // The whole file is read into `read` before the sheet is touched. A failure therefore leaves the
  // current sheet and its file name as they were, whereas readCommand has already cleared the
  // sheet when it opens the file.
  const OfficeImport read = readOfficeFile(fileName, format, p_.fs);
  if (reportOfficeFailure(read.status)) return false;
  p_.sheet.clearAllCells();
  // Every column starts from the default width, so no width of the previous sheet remains.
  p_.sheet.colWidth.fill(kDefaultColumnWidth);
  const OfficeFill fill = fillSheet(p_.sheet, p_.engine, read.values);
  // Relies on a successful read having at least one sheet name and sheetRead being a valid index
  // into them.
  p_.sheet.sheetName = read.values.sheetNames[read.values.sheetRead];
  adoptImportedName(fileName);
  p_.engine.recalcAll();
  p_.changes.markSaved();
  p_.view.redrawNeeded = true;
  redrawAfterReading();
  p_.console.setWindowTitle("Celunova " + p_.sheet.sheetName);
  // Said last, after the screen has been redrawn, so the redraw cannot wipe the messages.
  reportOfficeImport(read.values, fill);
  return true;
}

void FileCommands::importOfficeCommand(OfficeFormat format) {
  if (!offerToSave()) return;
  p_.messages.promptMessage("PLQUENOM");
  const std::string_view ext = officeExtension(format);
  const FileName answer = p_.chooser.editFileName(kFileListRows, "*." + std::string(ext));
  const std::string name = officeFileName(answer.text, ext);
  if (name.empty()) {
    p_.messages.promptMessage();
    p_.messages.statusMessage("PLDESIS");
    return;
  }
  // The disk path belongs to the name exactly as picked; if officeFileName changed the text, it
  // names another file and the path must not be attached.
  if (name == answer.text && !answer.diskPath.empty())
    p_.fs.remember(osPath(name), answer.diskPath);
  importOffice(name, format);
}

void FileCommands::exportTxtCommand() {
  p_.messages.promptMessage("PLEDITXT");
  std::string name;
  const int key = p_.editor.editLine(name, 1, p_.console.whereY() + 1, kNameLength, kNameWidth);
  // An empty name counts as giving up, just like Esc, since no name is proposed here.
  if (key == key::kEsc || name.empty()) {
    p_.messages.statusMessage("PLDESIS");
    return;
  }
  const Sheet& sheet = p_.sheet;
  // Gives the export the text the cells show, not their raw content. It holds a reference to the
  // local `sheet`, so it must be used only within this method.
  const CellDisplayText shown = [&sheet](CellPlace place) { return cellDisplayText(sheet, place); };
  reportExport(celunova::exportTxt(sheet, name, shown, p_.fs));
}

// The file loaded or imported is the one a later save refers to, not the
// sheet's title that the file may carry.
void FileCommands::openStartFile(std::string_view name) {
  // The office formats are tried first and CSV next; a name with none of these extensions is read
  // as a sheet file.
  for (OfficeFormat format : {OfficeFormat::kXlsx, OfficeFormat::kOds}) {
    if (hasExtension(name, officeExtension(format))) {
      // Stands as the title if the import fails; a successful one replaces it with the name of the
      // sheet read.
      p_.sheet.sheetName = std::string(name);
      importOffice(name, format);
      return;
    }
  }
  p_.sheet.sheetName = std::string(name);
  if (hasExtension(name, "CSV")) {
    importCsv(name);
    p_.sheet.sheetName.replace(p_.sheet.sheetName.size() - 4, 4, ".csv");
    return;
  }
  // Set before loading, because loadSheet clears it when the file cannot be read. Set afterwards,
  // it would bring the name back and a later save would write over that file.
  p_.view.fileName = std::string(name);
  loadSheet(name);
}

}  // namespace celunova
