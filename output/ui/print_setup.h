// Print Setup (command 1121): the printer and page the user chose there, kept for the rest of
// the session, so every later print job (alignment, source view, similarity report) starts
// from them.
#pragma once

class QPrinter;
class QWidget;

namespace qv {

// Shows the platform's page setup dialog on the kept choice (for a printer without print
// service behind it, printing into a file, a paper size and orientation dialog of our own);
// OK makes the new choice the one print jobs start from, Cancel changes nothing.
void RunPrintSetup(QWidget* owner);

// Gives printer the printer name and page layout last chosen in Print Setup (nothing before
// the first OK there).
void ApplyPrintSetup(QPrinter& printer);

}  // namespace qv
