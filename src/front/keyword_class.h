// The classes of the keyword table's third column (keywords.def): what a
// word is, for the editors' colours and for the words syntax errors leave
// out.
#pragma once

namespace bas2c {

enum KeywordClass { STATEMENT, TYPE, OPERATOR, CONSTANT, DEVICE, kKeywordClasses };

}  // namespace bas2c
