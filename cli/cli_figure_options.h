// picture's figure options (--wrap, --rows, --columns, --dpi, --font): their checks as usage
// errors before anything is read, and their values for the output module.
#pragma once

#include "cli_arguments.h"
#include "cli_output_module.h"

#include <string>

namespace qv::cli {

// The usage error of the first figure option whose value is not acceptable, or an empty text.
std::string FigureProblem(const CliArguments& a);
// Copies the checked values into the job (a.font is referred to, not copied).
void FillFigureJob(const CliArguments& a, QvCliOutputJob& job);

}  // namespace qv::cli
