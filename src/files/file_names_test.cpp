// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_names.h"

#include <gtest/gtest.h>

namespace celunova {
namespace {

// Checks the file-name rules by comparing exact results for typed and remembered names. The two
// tests for typed answers run tables of input, extension and expected name through one function
// each, with an empty expected name meaning that the user gave up. Derived names and the path
// conversion are compared one by one. The functions share no state, so cases can be added or
// reordered freely.
TEST(FileNames, AnswerToTheFileNameQuestion) {
  const struct {
    const char* typed;
    const char* ext;
    const char* name;
  } kCases[] = {
      {"vendas", "PLA", "vendas.PLA"},
      {"vendas.pla", "PLA", "vendas.PLA"},
      {"  dados.pla  ", "PLA", "dados.PLA"},
      {"vendas.PLA", "PLA", "vendas.PLA"},
      {"dados.csv", "CSV", "dados.CSV"},
      {"dados.csv", "PLA", "dados.csv.PLA"},
      {".pla", "PLA", ""},
      {"   ", "PLA", ""},
      {"", "CSV", ""},
      {"a\xE7\xE3o", "PLA", "a\xE7\xE3o.PLA"},
  };
  for (const auto& c : kCases) {
    // The typed text is added to the failure message because all rows share this line; EXPECT_EQ
    // lets the remaining rows run after a mismatch.
    EXPECT_EQ(fileNameWithExtension(c.typed, c.ext), c.name) << c.typed;
  }
}

TEST(FileNames, AnswerForAnOfficeFile) {
  const struct {
    const char* typed;
    const char* ext;
    const char* name;
  } kCases[] = {
      {"vendas", "XLSX", "vendas.xlsx"},
      {"Vendas.XLSX", "XLSX", "Vendas.XLSX"},
      {" dados.ods ", "ODS", "dados.ods"},
      {"dados.Ods", "ODS", "dados.Ods"},
      {"dados.xlsx", "ODS", "dados.xlsx.ods"},
      {".xlsx", "XLSX", ""},
      {"  ", "ODS", ""},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(officeFileName(c.typed, c.ext), c.name) << c.typed;
  }
  EXPECT_EQ(proposedOfficeName("", "XLSX"), "celunova.xlsx");
  EXPECT_EQ(proposedOfficeName("dados.PLA", "ODS"), "dados.ods");
  EXPECT_EQ(sheetFileNameAfterImport("dados.xlsx"), "dados.PLA");
  EXPECT_EQ(sheetFileNameAfterImport("dados.ODS"), "dados.PLA");
}

TEST(FileNames, DerivedNames) {
  EXPECT_EQ(proposedCsvName(""), "celunova.CSV");
  EXPECT_EQ(proposedCsvName("dados.PLA"), "dados.CSV");
  EXPECT_EQ(proposedCsvName("dados"), "dados.CSV");
  EXPECT_EQ(txtExportName("relatorio"), "relatorio.txt");
  EXPECT_EQ(txtExportName("relatorio.lst"), "relatorio.lst");
  EXPECT_EQ(txtExportName("../saida"), "../saida.txt");
  EXPECT_EQ(txtExportName(""), "");
  EXPECT_EQ(sheetFileNameAfterImport("dados.CSV"), "dados.PLA");
  EXPECT_EQ(sheetFileNameAfterImport("dados.csv"), "dados.PLA");
  EXPECT_EQ(sheetFileNameAfterImport("dados.txt"), "dados.txt.PLA");
  // The two cp1252 bytes E7 and E3 each become a two-byte UTF-8 sequence, so this literal needs
  // the source file to stay UTF-8.
  EXPECT_EQ(osPath("a\xE7\xE3o"), "ação");
}

}  // namespace
}  // namespace celunova
