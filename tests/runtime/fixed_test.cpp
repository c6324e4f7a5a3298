// Fixed-point numbers: conversions, products and quotients with their
// rounding and saturation, the printed form, the math functions against
// libm, ABS, INT and RND. Raw values are the number times 65536.
#include <climits>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "support.h"
#include "fixed.h"

namespace rt_test {
namespace {

// One as a raw value; the tables write whole numbers as multiples of it, so 1.5 is 98304 and 32767
// is 32767 * kOne.
constexpr fixed kOne = 65536;

// A whole number given to fixed_from_int, with the raw value and the error code that the call must
// give.
struct Conversion {
  long in;
  fixed out;
  int err;
};

// An operation on fixed values, the value it must give and the error it
// must set.
struct Operation {
  const char* what;
  // The call under test, run with no arguments; each lambda in the tables captures nothing and
  // names its own input.
  std::function<fixed()> op;
  fixed out;
  int err;
};

// Adds a table runner to RuntimeTest for the tests whose cases are Operations.
class FixedTest : public RuntimeTest {
 protected:
  // Runs every case in order after one start(), checking both the returned raw value and the
  // global error for each case, labelled with its what text.
  void expect_all(const std::vector<Operation>& cases) {
    start();
    for (const Operation& c : cases) {
      // error is cleared before each call, so each check sees only what that case's own call set
      // and not an error left by the case before.
      error = 0;
      EXPECT_EQ(c.op(), c.out) << c.what;
      EXPECT_EQ(error, c.err) << c.what;
    }
  }
};

TEST_F(FixedTest, FromIntSaturatesOutsideItsRange) {
  // The range is -32768 to 32767. 32767 maps to 32767 * 65536 = 2147418112 with no error, while
  // 32768 would need 2147483648 and is held at FIXED_MAX with ERR_RANGE. On the negative side,
  // -32768 is exactly FIXED_MIN.
  const Conversion cases[] = {
      {0, 0, 0},
      {1, kOne, 0},
      {-1, -kOne, 0},
      {32767, 32767 * kOne, 0},
      {-32768, FIXED_MIN, 0},
      {32768, FIXED_MAX, ERR_RANGE},
      {-32769, FIXED_MIN, ERR_RANGE},
      {100000L, FIXED_MAX, ERR_RANGE},
  };
  for (const Conversion& c : cases) {
    error = 0;
    EXPECT_EQ(fixed_from_int(c.in), c.out) << c.in;
    EXPECT_EQ(error, c.err) << c.in;
  }
}

// fixed_to_int cuts toward zero and _int takes the floor. The two differ only for negative values
// with a fraction, so -1.5 (raw -98304) gives -1 and -2.
TEST_F(FixedTest, ToIntTruncatesAndIntRoundsDown) {
  struct Case {
    fixed in;
    int truncated, floored;
  };
  // A single negative step (raw -1) is the smallest case where the two disagree: it truncates to 0
  // and floors to -1.
  const Case cases[] = {
      {98304, 1, 1},      // 1.5
      {-98304, -1, -2},   // -1.5
      {65535, 0, 0},      // just below 1
      {-65535, 0, -1},    // just above -1
      {-kOne, -1, -1},
      {-1, 0, -1},
      {0, 0, 0},
      {FIXED_MIN, -32768, -32768},
      {FIXED_MAX, 32767, 32767},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fixed_to_int(c.in), c.truncated) << c.in;
    EXPECT_EQ(_int(c.in), c.floored) << c.in;
  }
}

// One entry of literals.def: the source text, its expected raw value and the error its reading
// must set.
struct Literal {
  const char* text;
  fixed out;
  int err;
};

// The same literals.def list is expanded here and in program.c's read_literals_twice and
// fold_literals, so entry i means the same literal in all three.
const Literal literals[] = {
#define LITERAL(text, value, err) {text, value, err},
#include "literals.def"
#undef LITERAL
};

// Each literal read again gives the same value and sets the same error:
// the library keeps the texts it read, and the header keeps each
// literal's value at its place in the program.
TEST_F(FixedTest, FromStringRoundsTheExactDecimalToTheNearestStep) {
  // round is not used in the body; the counter only makes the whole list be read a second time.
  for (int round = 0; round < 2; round++) {
    for (const Literal& c : literals) {
      error = 0;
      EXPECT_EQ(fixed_from_string(c.text), c.out) << c.text;
      EXPECT_EQ(error, c.err) << c.text;
    }
  }
  // A null text reads as 0. The error it sets is not checked here.
  EXPECT_EQ(fixed_from_string(nullptr), 0);
}

TEST_F(FixedTest, ALiteralReadThroughTheHeaderGivesWhatTheLibraryGives) {
  constexpr size_t n = sizeof literals / sizeof *literals;
  fixed values[n][2];
  int errors[n][2];
  // read_literals_twice returns how many LITERAL entries it expanded, so a match confirms both
  // tables come from one list. ASSERT ends the test otherwise, so the values are never compared
  // out of step.
  ASSERT_EQ(read_literals_twice(values, errors), static_cast<int>(n));
  for (size_t i = 0; i < n; i++) {
    for (int k = 0; k < 2; k++) {
      EXPECT_EQ(values[i][k], literals[i].out) << literals[i].text << " reading " << k + 1;
      EXPECT_EQ(errors[i][k], literals[i].err) << literals[i].text << " reading " << k + 1;
    }
  }
}

// An optimising compiler folds a short literal that reads cleanly into its
// value; the others, and every literal without optimisation, are read by
// the library (the test above).
TEST_F(FixedTest, TheHeaderFoldsShortCleanLiteralsIntoTheLibrarysValues) {
  constexpr size_t n = sizeof literals / sizeof *literals;
  fixed values[n];
  int folded[n];
  // fold_literals zeroes each value first, then records whether _KRN_LITERAL_VALUE folded the text
  // and wrote its value.
  ASSERT_EQ(fold_literals(values, folded), static_cast<int>(n));
  std::string texts;
  for (size_t i = 0; i < n; i++) {
    // Only folded literals are checked. A folded one must equal the library's value, and its
    // expected error must be 0, since folding gives no error.
    if (!folded[i]) continue;
    texts += std::string(literals[i].text) + " ";
    EXPECT_EQ(values[i], literals[i].out) << literals[i].text;
    EXPECT_EQ(literals[i].err, 0) << literals[i].text;
  }
#ifdef __OPTIMIZE__
  // texts gathers the folded literals in literals.def order, each followed by a space, so the
  // string pins down exactly which ten are folded and in what order.
  EXPECT_EQ(texts, "1.5 0.1 0.25 2.25 3.14159 1. .5 32767.99 0.000008 007 ");
#else
  EXPECT_EQ(texts, "");
#endif
}

// The same char array is read again after its contents change, so each new text must give its own
// value rather than the one read before.
TEST_F(FixedTest, AnArrayReadAgainIsReadAnewWhenItsTextChanged) {
  char text[32] = "1.5";
  EXPECT_EQ(fixed_from_string(text), 98304);
  EXPECT_EQ(fixed_from_string(text), 98304);
  strcpy(text, "2.25");
  EXPECT_EQ(fixed_from_string(text), 147456);
  strcpy(text, "2.2");
  // 2.2 * 65536 is 144179.2, and the nearest step is 144179.
  EXPECT_EQ(fixed_from_string(text), 144179);  // 144179.2
  // Half a step is exactly 0.00000762939453125. This text is just above that, so the nearest step
  // is 1, not 0. The second read must agree with the first.
  strcpy(text, "0.0000076293945312500000001");  // longer than the texts kept
  EXPECT_EQ(fixed_from_string(text), 1);
  EXPECT_EQ(fixed_from_string(text), 1);
  // Cutting the array to "0.0" changes its text once more, and the read gives 0.
  text[3] = '\0';
  EXPECT_EQ(fixed_from_string(text), 0);
}

// Products, quotients and whole numbers made fixed, by the library and by
// the header's inline forms, which a translated program uses.
TEST_F(FixedTest, MultiplyDivideAndFromIntGiveTheSameThroughTheHeader) {
  // Each case runs through both library and header. For from-int, a carries the whole number and b
  // is ignored.
  struct Case {
    const char* what;
    fixed (*library)(fixed, fixed);
    fixed (*header)(fixed, fixed);
    fixed a, b, out;
    int err;
  };
  const auto M = [](fixed a, fixed b) { return fixed_multiply(a, b); };
  const auto D = [](fixed a, fixed b) { return fixed_divide(a, b); };
  const auto I = [](fixed a, fixed) { return fixed_from_int(a); };
  // Results round to the nearest step with halves away from zero: step * 0.5 is 0.5 step, giving
  // 1, and -step * 0.5 gives -1. Also 3 * 0.5 = 1.5 steps gives 2, and 2/3 = 43690.67 gives 43691.
  // Results out of range saturate with ERR_RANGE, for example 128 * 256 = 32768.
  const Case cases[] = {
      {"1.5 * 2", M, header_multiply, 98304, 2 * kOne, 3 * kOne, 0},
      {"0.5 * 0.5", M, header_multiply, kOne / 2, kOne / 2, kOne / 4, 0},
      {"-1 * -1", M, header_multiply, -kOne, -kOne, kOne, 0},
      {"-1.5 * 2", M, header_multiply, -98304, 2 * kOne, -3 * kOne, 0},
      {"step * step", M, header_multiply, 1, 1, 0, 0},
      {"step * 0.5: half a step", M, header_multiply, 1, kOne / 2, 1, 0},
      {"-step * 0.5", M, header_multiply, -1, kOne / 2, -1, 0},
      {"step * -0.5", M, header_multiply, 1, -kOne / 2, -1, 0},
      {"-step * just below 0.5", M, header_multiply, -1, kOne / 2 - 1, 0, 0},
      {"step * just below 0.5", M, header_multiply, 1, kOne / 2 - 1, 0, 0},
      {"3 steps * 0.5", M, header_multiply, 3, kOne / 2, 2, 0},  // 1.5 steps
      {"-3 steps * 0.5", M, header_multiply, -3, kOne / 2, -2, 0},
      {"181 * 181", M, header_multiply, 181 * kOne, 181 * kOne, 32761 * kOne, 0},
      {"largest * 1", M, header_multiply, FIXED_MAX, kOne, FIXED_MAX, 0},
      {"smallest * 1", M, header_multiply, FIXED_MIN, kOne, FIXED_MIN, 0},
      {"smallest * -1", M, header_multiply, FIXED_MIN, -kOne, FIXED_MAX, ERR_RANGE},
      {"-128 * 256: the smallest", M, header_multiply, -128 * kOne, 256 * kOne, FIXED_MIN, 0},
      {"128 * 256: one past the largest", M, header_multiply, 128 * kOne, 256 * kOne, FIXED_MAX, ERR_RANGE},
      {"200 * 200", M, header_multiply, 200 * kOne, 200 * kOne, FIXED_MAX, ERR_RANGE},
      {"-200 * 200", M, header_multiply, -200 * kOne, 200 * kOne, FIXED_MIN, ERR_RANGE},
      {"smallest * smallest", M, header_multiply, FIXED_MIN, FIXED_MIN, FIXED_MAX, ERR_RANGE},
      {"1 / 3", D, header_divide, kOne, 3 * kOne, 21845, 0},      // 21845.33
      {"2 / 3", D, header_divide, 2 * kOne, 3 * kOne, 43691, 0},  // 43690.67
      {"-2 / 3", D, header_divide, -2 * kOne, 3 * kOne, -43691, 0},
      {"2 / -3", D, header_divide, 2 * kOne, -3 * kOne, -43691, 0},
      {"-2 / -3", D, header_divide, -2 * kOne, -3 * kOne, 43691, 0},
      {"step / 2: half a step", D, header_divide, 1, 2 * kOne, 1, 0},
      {"-step / 2", D, header_divide, -1, 2 * kOne, -1, 0},
      {"step / just above 2", D, header_divide, 1, 2 * kOne + 1, 0, 0},
      {"30000 / 0.5", D, header_divide, 30000 * kOne, kOne / 2, FIXED_MAX, ERR_RANGE},
      {"-16384 / 0.5: the smallest", D, header_divide, -16384 * kOne, kOne / 2, FIXED_MIN, 0},
      {"16384 / 0.5: one past the largest", D, header_divide, 16384 * kOne, kOne / 2, FIXED_MAX, ERR_RANGE},
      {"-32768 / -1", D, header_divide, FIXED_MIN, -kOne, FIXED_MAX, ERR_RANGE},
      {"-32768 / 1", D, header_divide, FIXED_MIN, kOne, FIXED_MIN, 0},
      {"largest / step", D, header_divide, FIXED_MAX, 1, FIXED_MAX, ERR_RANGE},
      {"1 / 0", D, header_divide, kOne, 0, FIXED_MAX, ERR_DIVIDE},
      {"-1 / 0", D, header_divide, -kOne, 0, FIXED_MIN, ERR_DIVIDE},
      {"0 / 0", D, header_divide, 0, 0, 0, ERR_DIVIDE},
      {"100", I, header_from_int, 100, 0, 100 * kOne, 0},
      {"-32768", I, header_from_int, -32768, 0, FIXED_MIN, 0},
      {"32767", I, header_from_int, 32767, 0, 32767 * kOne, 0},
      {"32768", I, header_from_int, 32768, 0, FIXED_MAX, ERR_RANGE},
      {"-32769", I, header_from_int, -32769, 0, FIXED_MIN, ERR_RANGE},
  };
  // stderr is captured from here to the end of the loop, so it holds only what these calls print.
  start();
  ::testing::internal::CaptureStderr();
  for (const Case& c : cases) {
    // Braced initializer list of the two pointers; the label in each message compares f with
    // c.header to say which form failed.
    for (auto f : {c.library, c.header}) {
      error = 0;
      EXPECT_EQ(f(c.a, c.b), c.out) << c.what << (f == c.header ? " (header)" : " (library)");
      EXPECT_EQ(error, c.err) << c.what << (f == c.header ? " (header)" : " (library)");
    }
  }
  // Division by zero, six times over: one message.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "bas2c runtime: fixed-point division by zero (the result is the largest value of its sign)\n");
}

TEST_F(FixedTest, TheReciprocalIsAQuotient) {
  expect_all({
      {"INV 2", [] { return fixed_reciprocal(2 * kOne); }, kOne / 2, 0},
      {"INV 0", [] { return fixed_reciprocal(0); }, FIXED_MAX, ERR_DIVIDE},
  });
}

std::string printed(fixed value, int decimals) {
  char* text = fixed_print(value, decimals);
  // The text is copied before the print call below, after which it must not be read.
  std::string s = text;
  _krn_sprint(nullptr, 0, "%s", text);  // a print function releases it
  return s;
}

TEST_F(FixedTest, PrintWritesTheDecimalsRoundedHalfAwayFromZero) {
  struct Case {
    fixed value;
    int decimals;
    const char* text;
  };
  // 6554 / 65536 is 0.100006, which prints as 0.10. FIXED_MAX is 32767.99998; at 4 decimals it
  // rounds to 32768.0000, past the largest whole part. A value that rounds to zero at the chosen
  // decimals prints with no minus sign.
  const Case cases[] = {
      {98304, 2, "1.50"},
      {-98304, 2, "-1.50"},
      {0, 2, "0.00"},
      {0, 0, "0"},
      {6554, 2, "0.10"},          // 0.100006
      {65535, 2, "1.00"},         // 0.99998: the carry reaches the whole part
      {-65535, 2, "-1.00"},
      {kOne / 2, 0, "1"},         // a half: away from zero
      {-kOne / 2, 0, "-1"},
      {98304, 0, "2"},
      {8192, 2, "0.13"},          // 0.125
      {-8192, 2, "-0.13"},
      {-328, 2, "-0.01"},         // -0.0050049
      {-327, 2, "0.00"},          // -0.0049896 rounds to zero: no sign
      {FIXED_MIN, 2, "-32768.00"},
      {FIXED_MAX, 5, "32767.99998"},
      {FIXED_MAX, 4, "32768.0000"},
      {1, 16, "0.0000152587890625"},  // 1/65536 exactly
      {1, 5, "0.00002"},
      {98304, -3, "2"},           // below 0 decimals: none
      {kOne, 40, "1.000000000000000000000000000000"},  // at most 30
  };
  for (const Case& c : cases) EXPECT_EQ(printed(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
}

TEST_F(FixedTest, EachPrintedTextIsItsOwnAndIsReleasedByThePrintThatUsesIt) {
  start();
  // Made before stdout is captured and kept unprinted through the first _print, so exactly one
  // text is still waiting after it.
  char* waiting = fixed_print(kOne, 1);
  ::testing::internal::CaptureStdout();
  _print("%s|%s|%s", fixed_print(98304, 2), fixed_print(-147456, 2), fixed_print(3 * kOne, 0));
  // The three texts made as arguments to the first _print were released by it.
  EXPECT_EQ(krn_fixed_texts_waiting(), 1u);  // only the one not printed yet
  _print("%s", waiting);
  fflush(stdout);
  // Each _print ends its line: two calls, two newlines.
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "1.50|-2.25|3\n1.0\n");
  EXPECT_EQ(krn_fixed_texts_waiting(), 0u);
}

// The double result of libm, rounded to the nearest step and saturated: what
// every math function must give exactly.
fixed expected_from(double d) {
  // A NaN reference, as for ACTANH inside [-1, 1] or SQRT of a negative, is expected as 0, the
  // value the domain-error cases below also give.
  if (std::isnan(d)) return 0;
  // std::round rounds halves away from zero. sqrt(2) * 65536 = 92681.90 gives 92682.
  double r = std::round(d * kOne);
  // Compared in double before the cast, so a huge result such as exp(20) saturates instead of
  // overflowing the conversion.
  if (r > FIXED_MAX) return FIXED_MAX;
  if (r < FIXED_MIN) return FIXED_MIN;
  return static_cast<fixed>(r);
}

// Exact, since every raw value fits in a double's mantissa.
double value_of(fixed x) { return static_cast<double>(x) / kOne; }

// Every function must match the rounded, saturated libm value for every input tried, with no
// tolerance.
TEST_F(FixedTest, MathFunctionsAreExactToTheLastStepAgainstLibm) {
  struct Function {
    const char* name;
    fixed (*f)(fixed);
    double (*reference)(double);
  };
  const Function functions[] = {
      {"SIN", fixed_sin, [](double x) { return std::sin(x); }},
      {"COS", fixed_cos, [](double x) { return std::cos(x); }},
      {"TAN", fixed_tan, [](double x) { return std::tan(x); }},
      {"SQRT", fixed_sqrt, [](double x) { return std::sqrt(x); }},
      {"SINH", _sinh, [](double x) { return std::sinh(x); }},
      {"COSH", _cosh, [](double x) { return std::cosh(x); }},
      {"ASIN", _asin, [](double x) { return std::asin(x); }},
      {"ACOS", _acos, [](double x) { return std::acos(x); }},
      {"ASINH", _asinh, [](double x) { return std::asinh(x); }},
      {"ACOSH", _acosh, [](double x) { return std::acosh(x); }},
      {"ATAN", _atan, [](double x) { return std::atan(x); }},
      {"ATANH", _atanh, [](double x) { return std::atanh(x); }},
      {"ACTAN", _actan, [](double x) { return M_PI / 2 - std::atan(x); }},
      {"ACTANH", _actanh, [](double x) { return std::fabs(x) <= 1 ? NAN : std::atanh(1 / x); }},
      {"EXP", _exp, [](double x) { return std::exp(x); }},
      {"LOG", _log, [](double x) { return std::log(x); }},
      {"LOG10", _log10, [](double x) { return std::log10(x); }},
      {"LOG2", _log2, [](double x) { return std::log2(x); }},
      {"POW2", _pow2, [](double x) { return std::exp2(x); }},
  };
  start();
  for (const Function& fn : functions) {
    // steps near zero, then the whole range in uneven strides
    for (long raw = -70000; raw <= 70000; raw += 7) {
      // Every seventh raw value from -70000 to 70000, about ±1.07, where the functions change
      // fastest relative to a step.
      fixed x = static_cast<fixed>(raw);
      ASSERT_EQ(fn.f(x), expected_from(fn.reference(value_of(x)))) << fn.name << " of raw " << x;
    }
    // A large odd stride samples the whole raw range, about 4300 points per function. ASSERT stops
    // the test at the first mismatch.
    for (long raw = FIXED_MIN; raw <= FIXED_MAX; raw += 999983) {
      fixed x = static_cast<fixed>(raw);
      ASSERT_EQ(fn.f(x), expected_from(fn.reference(value_of(x)))) << fn.name << " of raw " << x;
    }
  }
}

// 102944 is the step just above pi/2 (102943.71), where tan is large and negative, so TAN
// saturates to FIXED_MIN. LOG 0 is a range error giving FIXED_MIN, while inputs outside a domain
// give 0 with ERR_DOMAIN.
TEST_F(FixedTest, MathFunctionsAtKnownPointsAndOutsideTheirDomain) {
  expect_all({
      {"SQRT 4", [] { return fixed_sqrt(4 * kOne); }, 2 * kOne, 0},
      {"SQRT 2", [] { return fixed_sqrt(2 * kOne); }, 92682, 0},          // 92681.90
      {"SIN 0", [] { return fixed_sin(0); }, 0, 0},
      {"COS 0", [] { return fixed_cos(0); }, kOne, 0},
      {"SIN pi/2", [] { return fixed_sin(102944); }, kOne, 0},
      {"EXP 1", [] { return _exp(kOne); }, 178145, 0},                     // 178145.32
      {"LOG 1", [] { return _log(kOne); }, 0, 0},
      {"LOG10 100", [] { return _log10(100 * kOne); }, 2 * kOne, 0},
      {"LOG2 8", [] { return _log2(8 * kOne); }, 3 * kOne, 0},
      {"POW2 3", [] { return _pow2(3 * kOne); }, 8 * kOne, 0},
      {"POW 2, 10", [] { return _pow(2 * kOne, 10 * kOne); }, 1024 * kOne, 0},
      {"POW 4, 0.5", [] { return _pow(4 * kOne, kOne / 2); }, 2 * kOne, 0},
      {"SQR_POW 27, 3", [] { return _sqr_pow(27 * kOne, 3 * kOne); }, 3 * kOne, 0},
      {"SQR_POW -8, 3", [] { return _sqr_pow(-8 * kOne, 3 * kOne); }, -2 * kOne, 0},
      {"ATAN 1", [] { return _atan(kOne); }, 51472, 0},                    // 51471.85
      {"ACTAN 0", [] { return _actan(0); }, 102944, 0},                    // 102943.71
      {"ACTANH 2", [] { return _actanh(2 * kOne); }, 35999, 0},            // 35999.33
      {"SQRT -1", [] { return fixed_sqrt(-kOne); }, 0, ERR_DOMAIN},
      {"LOG -1", [] { return _log(-kOne); }, 0, ERR_DOMAIN},
      {"LOG 0", [] { return _log(0); }, FIXED_MIN, ERR_RANGE},
      {"ASIN 2", [] { return _asin(2 * kOne); }, 0, ERR_DOMAIN},
      {"ACOSH 0", [] { return _acosh(0); }, 0, ERR_DOMAIN},
      {"ACTANH 0.5", [] { return _actanh(kOne / 2); }, 0, ERR_DOMAIN},
      {"SQR_POW 8, 0", [] { return _sqr_pow(8 * kOne, 0); }, 0, ERR_DOMAIN},
      {"SQR_POW -8, 2", [] { return _sqr_pow(-8 * kOne, 2 * kOne); }, 0, ERR_DOMAIN},
      {"EXP 20", [] { return _exp(20 * kOne); }, FIXED_MAX, ERR_RANGE},
      {"TAN of the step above pi/2", [] { return fixed_tan(102944); }, FIXED_MIN, ERR_RANGE},  // -224494
  });
}

// ABS of an int and DABS of a raw fixed value: the smallest int (DABS of
// -32768) has no positive counterpart and saturates like every other
// result out of range.
TEST_F(FixedTest, AbsWorksOnIntsAndSaturatesTheSmallest) {
  // Each row is input, expected result and expected error. kOne and FIXED_MIN are given as plain
  // ints.
  const int cases[][3] = {
      {5, 5, 0}, {-5, 5, 0}, {0, 0, 0}, {-kOne, kOne, 0},
      {INT_MIN, INT_MAX, ERR_RANGE}, {FIXED_MIN, FIXED_MAX, ERR_RANGE},
  };
  for (const auto& c : cases) {
    error = 0;
    EXPECT_EQ(_abs(c[0]), c[1]) << c[0];
    EXPECT_EQ(error, c[2]) << c[0];
  }
}

// The seed goes in through BAS2C_SEED before _init_krn, then n draws of _rnd(range) are collected
// in order.
std::vector<int> draws(const char* seed, int range, int n) {
  setenv("BAS2C_SEED", seed, 1);
  _init_krn();
  std::vector<int> v;
  for (int i = 0; i < n; i++) v.push_back(_rnd(range));
  return v;
}

TEST_F(FixedTest, RndIsSeededAndStaysInItsRange) {
  // One seed must give the same 1000 draws twice, and another seed a different sequence. The 1000
  // draws in range 10 must hit exactly 0 to 9, no more and no less.
  std::vector<int> a = draws("42", 10, 1000), b = draws("42", 10, 1000), c = draws("43", 10, 1000);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  std::set<int> seen(a.begin(), a.end());
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // A range of 1, 0 or a negative number always gives 0.
  for (int range : {1, 0, -5}) EXPECT_EQ(_rnd(range), 0) << range;
}

}  // namespace
}  // namespace rt_test
