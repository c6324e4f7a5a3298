// The reading of a document for the language server: what the analysis
// keeps of the front end's run.
#pragma once

#include "lsp/analysis.h"

namespace bas2c::lsp {

// The declarations and names of the run, kept for the queries.
struct Analysis::Program {
  Context ctx;            // the names, as the front end interned them
  bas2c::Program records; // the variables, parameters, procedures and TYPEs
};

// Reads the text with the front end, going on after errors, and fills the
// analysis: its diagnostics, symbols and occurrences.
void read_document(Analysis& analysis, const std::string& file_name);

}  // namespace bas2c::lsp
