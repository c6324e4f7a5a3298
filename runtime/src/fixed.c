/* Fixed-point numbers (16.16 in a 32-bit int), their text forms, the math
   functions and the random generator. */
#include <limits.h>
#include <math.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "fixed.h"
#include "util.h"

#define FRACTION_BITS 16
#define KRN_PI 3.14159265358979323846
#define MAX_DECIMALS 30 /* fixed_print writes at most this many digits after the point */

/* A magnitude (the value times 65536, without sign) as a fixed value with
   the sign; saturates with ERR_RANGE. */
static fixed signed_result(uint64_t magnitude, int negative) {
  if (negative) {
    if (magnitude > (uint64_t)INT32_MAX + 1) {
      krn_fail(ERR_RANGE);
      return FIXED_MIN;
    }
    return (fixed)(-(int64_t)magnitude);
  }
  if (magnitude > (uint64_t)INT32_MAX) {
    krn_fail(ERR_RANGE);
    return FIXED_MAX;
  }
  return (fixed)magnitude;
}

static uint64_t magnitude_of(int64_t v) { return v < 0 ? (uint64_t)0 - (uint64_t)v : (uint64_t)v; }

fixed fixed_from_int(long value) {
  if (value > 32767) {
    krn_fail(ERR_RANGE);
    return FIXED_MAX;
  }
  if (value < -32768) {
    krn_fail(ERR_RANGE);
    return FIXED_MIN;
  }
  return (fixed)(value * FIXED_ONE);
}

int fixed_to_int(fixed value) { return value / FIXED_ONE; }

/* [blanks] [+|-] digits [. digits], or "." and digits; parsing stops at
   the first other character. The decimal value is rounded exactly. Sets
   *end to the first character not used (the text itself when there is no
   number). */
static fixed parse_fixed(const char *text, const char **end) {
  const char *p = text;
  int negative = 0, digits = 0;
  uint64_t whole = 0;
  *end = text;
  while (*p == ' ' || *p == '\t') p++;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  while (*p >= '0' && *p <= '9') {
    if (whole <= ((uint64_t)1 << 32)) whole = whole * 10 + (uint64_t)(*p - '0');
    p++;
    digits++;
  }
  /* The fraction: only its first 17 digits can decide the result, since
     every step k/65536 and every half step (2k+1)/131072 has at most 17
     decimals. The digits times 65536, worked from the last digit to the
     first, carry the whole part of fraction * 65536 out at the front and
     leave its own fraction in the digits, whose first digit decides the
     rounding (halves away from zero). */
  unsigned char frac[17];
  int nfrac = 0;
  if (*p == '.') {
    p++;
    while (*p >= '0' && *p <= '9') {
      if (nfrac < 17) frac[nfrac++] = (unsigned char)(*p - '0');
      p++;
      digits++;
    }
  }
  if (digits == 0) return 0;
  *end = p;
  uint64_t carry = 0;
  for (int i = nfrac - 1; i >= 0; i--) {
    uint64_t v = (uint64_t)frac[i] * FIXED_ONE + carry;
    frac[i] = (unsigned char)(v % 10);
    carry = v / 10;
  }
  uint64_t magnitude = (whole << FRACTION_BITS) + carry;
  if (nfrac > 0 && frac[0] >= 5) magnitude++;
  return signed_result(magnitude, negative);
}

/* text read as a fixed value; *clean becomes 1 when that set no error, so
   that the value may be used again for the same text. */
static fixed read_clean(const char *text, int *clean) {
  const char *end;
  int before = error;
  error = ERR_NONE;
  fixed value = parse_fixed(text, &end);
  *clean = error == ERR_NONE;
  if (*clean) error = before;
  return value;
}

/* Texts fixed_from_string has read, by their address: a literal of a
   loop is read once, also where the header's own cache of literals is
   not there (a program built without it, a compiler that cannot tell a
   literal). A text is found again only while it is still the same text,
   so an array of characters that changes is read anew. */
#define KEPT_TEXTS 64    /* the places in the table */
#define KEPT_TEXT_MAX 24 /* longer texts are read every time */

struct kept_text {
  const char *address;      /* where the text was read, NULL for a free place */
  char text[KEPT_TEXT_MAX]; /* the text and its NUL */
  fixed value;              /* what it reads as */
};

static struct kept_text kept_texts[KEPT_TEXTS];

static struct kept_text *kept_place(const char *text) {
  uintptr_t a = (uintptr_t)text;
  return &kept_texts[(a ^ a >> 7) % KEPT_TEXTS];
}

/* 1 when text is the text kept; it is read no further than its first
   difference. */
static int same_text(const char *kept, const char *text) {
  for (size_t i = 0; kept[i] == text[i]; i++)
    if (kept[i] == '\0') return 1;
  return 0;
}

/* text read, and kept in k when it reads cleanly and is short enough.
   Not inlined, so that a text found kept costs fixed_from_string no
   registers to save. */
static __attribute__((__noinline__)) fixed read_and_keep(const char *text, struct kept_text *k) {
  int clean;
  fixed value = read_clean(text, &clean);
  size_t n = strnlen(text, KEPT_TEXT_MAX);
  if (clean && n < KEPT_TEXT_MAX) {
    k->address = text;
    memcpy(k->text, text, n + 1);
    k->value = value;
  }
  return value;
}

fixed fixed_from_string(const char *text) {
  char one[2];
  const char *end;
  if (!krn_valid_address(text)) return parse_fixed(krn_text(text, one), &end);
  struct kept_text *k = kept_place(text);
  if (k->address == text && same_text(k->text, text)) return k->value;
  return read_and_keep(text, k);
}

fixed _krn_fixed_literal(const char *text, int *known) {
  *known = 0;
  if (!krn_valid_address(text)) return fixed_from_string(text);
  return read_clean(text, known);
}

int krn_parse_fixed_line(const char *text, fixed *value) {
  const char *end;
  fixed v = parse_fixed(text, &end);
  if (end == text) return 0;
  while (*end == ' ' || *end == '\t') end++;
  if (*end != '\0') return 0;
  *value = v;
  return 1;
}

fixed fixed_multiply(fixed a, fixed b) {
  int64_t product = (int64_t)a * (int64_t)b;
  uint64_t m = magnitude_of(product);
  return signed_result((m + ((uint64_t)1 << (FRACTION_BITS - 1))) >> FRACTION_BITS, product < 0);
}

fixed fixed_divide(fixed a, fixed b) {
  if (b == 0) {
    krn_fail(ERR_DIVIDE);
    krn_warn_once(KRN_WARN_DIVIDE, "fixed-point division by zero (the result is the largest value of its sign)");
    return a > 0 ? FIXED_MAX : a < 0 ? FIXED_MIN : 0;
  }
  uint64_t n = magnitude_of(a) << FRACTION_BITS, d = magnitude_of(b);
  /* round(n / d), halves away from zero: (2n + d) / 2d */
  return signed_result((2 * n + d) / (2 * d), (a < 0) != (b < 0));
}

fixed fixed_reciprocal(fixed x) { return fixed_divide(FIXED_ONE, x); }

/* ------------------------------------------------------------------------
   The texts of fixed_print, kept until a print function uses them. */

static char **fixed_texts;
static size_t n_fixed_texts, cap_fixed_texts;

static void keep_fixed_text(char *text) {
  if (n_fixed_texts == cap_fixed_texts) {
    cap_fixed_texts = cap_fixed_texts ? 2 * cap_fixed_texts : 16;
    fixed_texts = krn_realloc(fixed_texts, cap_fixed_texts * sizeof *fixed_texts);
  }
  fixed_texts[n_fixed_texts++] = text;
}

void krn_release_fixed_text(const char *text) {
  for (size_t i = n_fixed_texts; i-- > 0;) {
    if (fixed_texts[i] == text) {
      free(fixed_texts[i]);
      fixed_texts[i] = fixed_texts[--n_fixed_texts];
      return;
    }
  }
}

void krn_fixed_stop(void) {
  for (size_t i = 0; i < n_fixed_texts; i++) free(fixed_texts[i]);
  free(fixed_texts);
  fixed_texts = NULL;
  n_fixed_texts = cap_fixed_texts = 0;
}

size_t krn_fixed_texts_waiting(void) { return n_fixed_texts; }

char *fixed_print(fixed value, int decimals) {
  char digits[MAX_DECIMALS + 1];
  uint64_t m = magnitude_of(value);
  uint64_t whole = m >> FRACTION_BITS, rest = m & (FIXED_ONE - 1);
  if (decimals < 0) decimals = 0;
  if (decimals > MAX_DECIMALS) decimals = MAX_DECIMALS;
  /* The exact decimal digits of the fraction, then rounding on what is
     left (halves away from zero), carried back through the digits. */
  for (int i = 0; i < decimals; i++) {
    rest *= 10;
    digits[i] = (char)('0' + (rest >> FRACTION_BITS));
    rest &= FIXED_ONE - 1;
  }
  if (rest * 2 >= FIXED_ONE) {
    int i = decimals - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0)
      digits[i]++;
    else
      whole++;
  }
  digits[decimals] = '\0';
  int zero = whole == 0;
  for (int i = 0; i < decimals; i++) zero = zero && digits[i] == '0';
  struct krn_buf b = {0};
  krn_buf_printf(&b, "%s%llu", value < 0 && !zero ? "-" : "", (unsigned long long)whole);
  if (decimals > 0) {
    krn_buf_addc(&b, '.');
    krn_buf_adds(&b, digits);
  }
  keep_fixed_text(b.text);
  return b.text;
}

/* ------------------------------------------------------------------------
   Math: computed in double from the exact value, rounded to the nearest
   step (halves away from zero). */

static fixed from_double(double d) {
  if (isnan(d)) {
    krn_fail(ERR_DOMAIN);
    krn_warn_once(KRN_WARN_DOMAIN, "a math function was given a value outside its domain (the result is 0)");
    return 0;
  }
  double scaled = round(d * FIXED_ONE);
  if (scaled > (double)FIXED_MAX) {
    krn_fail(ERR_RANGE);
    return FIXED_MAX;
  }
  if (scaled < (double)FIXED_MIN) {
    krn_fail(ERR_RANGE);
    return FIXED_MIN;
  }
  return (fixed)scaled;
}

static double to_double(fixed x) { return (double)x / FIXED_ONE; }

fixed fixed_sin(fixed x) { return from_double(sin(to_double(x))); }
fixed fixed_cos(fixed x) { return from_double(cos(to_double(x))); }
fixed fixed_tan(fixed x) { return from_double(tan(to_double(x))); }
fixed fixed_sqrt(fixed x) { return from_double(x < 0 ? NAN : sqrt(to_double(x))); }
fixed _sinh(fixed x) { return from_double(sinh(to_double(x))); }
fixed _cosh(fixed x) { return from_double(cosh(to_double(x))); }
fixed _asin(fixed x) { return from_double(asin(to_double(x))); }
fixed _acos(fixed x) { return from_double(acos(to_double(x))); }
fixed _asinh(fixed x) { return from_double(asinh(to_double(x))); }
fixed _acosh(fixed x) { return from_double(acosh(to_double(x))); }
fixed _atan(fixed x) { return from_double(atan(to_double(x))); }
fixed _atanh(fixed x) { return from_double(atanh(to_double(x))); }
fixed _actan(fixed x) { return from_double(KRN_PI / 2 - atan(to_double(x))); }
fixed _actanh(fixed x) {
  double v = to_double(x);
  return from_double(fabs(v) <= 1 ? NAN : atanh(1 / v));
}
fixed _exp(fixed x) { return from_double(exp(to_double(x))); }
fixed _log(fixed x) { return from_double(log(to_double(x))); }
fixed _log10(fixed x) { return from_double(log10(to_double(x))); }
fixed _log2(fixed x) { return from_double(log2(to_double(x))); }
fixed _pow2(fixed x) { return from_double(exp2(to_double(x))); }
fixed _pow(fixed x, fixed y) { return from_double(pow(to_double(x), to_double(y))); }
fixed _sqr_pow(fixed x, fixed y) {
  double v = to_double(x), n = to_double(y);
  if (n == 0) return from_double(NAN);
  /* an odd whole root of a negative number is negative */
  if (v < 0 && n == floor(n) && fmod(fabs(n), 2) == 1) return from_double(-pow(-v, 1 / n));
  return from_double(pow(v, 1 / n));
}

/* ABS of an int, and DABS of a raw fixed value: the one value without a
   positive counterpart saturates to the largest. */
int _abs(int x) {
  if (x == INT_MIN) {
    krn_fail(ERR_RANGE);
    return INT_MAX;
  }
  return x < 0 ? -x : x;
}

int _int(fixed x) {
  /* below zero: minus the magnitude divided with rounding up */
  return x >= 0 ? x / FIXED_ONE : -(int)(((uint32_t)0 - (uint32_t)x + FIXED_ONE - 1) / FIXED_ONE);
}

/* ------------------------------------------------------------------------
   Random numbers: splitmix64, seeded by the run's options. */

static uint64_t random_state;

void krn_random_seed(unsigned long long seed) { random_state = seed; }

static uint64_t next_random(void) {
  uint64_t z = (random_state += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

int _rnd(int range) {
  if (range < 1) return 0;
  /* rejection keeps every value equally likely */
  uint64_t limit = UINT64_MAX - UINT64_MAX % (uint64_t)range;
  uint64_t r;
  do r = next_random();
  while (r >= limit);
  return (int)(r % (uint64_t)range);
}
