// SPDX-License-Identifier: GPL-3.0-or-later
// The file commands around the formats: saving and reading a sheet, the
// question for a file name, renaming, CSV, XLSX and ODS import and export,
// the text export and the file named on the command line. They ask through the widgets,
// report through the messages and redraw; the formats themselves are in
// src/files. The view's positions travel to and from the sheet file.
#pragma once

#include <string>
#include <string_view>

#include "files/file_results.h"
#include "files/office_exchange.h"

namespace celunova {

class Console;
class FileChooser;
class ChosenFileNames;
class LineEditor;
class Messages;
class Sheet;
class SheetDisplay;
class SheetEngine;
class UnsavedChanges;
struct SheetView;

struct FileCommandParts {
  Console& console;
  Messages& messages;
  Sheet& sheet;
  SheetView& view;
  SheetEngine& engine;
  SheetDisplay& display;
  LineEditor& editor;
  FileChooser& chooser;
  ChosenFileNames& fs;
  UnsavedChanges& changes;  // told whenever the sheet matches a file again
};

// What the file menu reads: a sheet file, or a CSV file to import.
enum class ReadFormat : bool { Sheet, Csv };

class FileCommands {
 public:
  explicit FileCommands(FileCommandParts parts) : p_(parts) {}

  // Each reports as it goes; true on success.
  bool saveSheet(std::string_view fileName);
  bool loadSheet(std::string_view fileName);
  bool importCsv(std::string_view fileName);
  // Reads the whole file first: the sheet changes only when it could be read.
  bool importOffice(std::string_view fileName, OfficeFormat format);

  // Stores the answer ("PLA" or "CSV" added) in `name`; false, with `name`
  // unchanged, when the user gave up.
  bool askFileName(std::string_view ext, std::string& name);
  // File menu "L" and F3 (a sheet), "I" (CSV).
  void readCommand(ReadFormat format);
  // File menu "G" and F2.
  void saveCommand();
  // File menu "R": only the name used for saving changes.
  void renameCommand();
  // File menu "E" and "T".
  void exportCsvCommand();
  void exportTxtCommand();
  // File menu "X" and "O" (import), "S" and "D" (export).
  void importOfficeCommand(OfficeFormat format);
  void exportOfficeCommand(OfficeFormat format);
  // The first command-line argument (cp1252), at start-up.
  void openStartFile(std::string_view name);

 private:
  void waitForKey();
  void redrawAfterReading();
  void adoptImportedName(std::string_view importedName);
  // False when the user gave up at the question whether to save first.
  bool offerToSave();
  bool reportOfficeFailure(OfficeImportStatus status);
  void reportOfficeImport(const OfficeSheet& values, const OfficeFill& fill);
  // The export name edited after the prompt; false when the user gave up.
  bool editExportName(std::string_view promptKey, std::string& name);
  void reportExport(const ExportResult& result);
  void forgetFileName();

  FileCommandParts p_;
};

}  // namespace celunova
