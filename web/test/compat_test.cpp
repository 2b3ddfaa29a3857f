// The web build's standard-library stand-ins (web/compat), compiled by em++ and run under node by
// tools/web-test.sh: floating-point std::from_chars reads what the standard says it reads (and only
// that), rounds as the desktop's library does, and refuses what it must; std::bit_cast keeps the bits.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

namespace {

int passed = 0, failed = 0;

void Check(bool ok, const std::string& what) {
  if (ok) {
    ++passed;
  } else {
    ++failed;
    std::printf("FAIL %s\n", what.c_str());
  }
}

struct Case {
  const char* text;
  std::chars_format format;
  size_t used;  // characters read (0: refused)
  double value;
  std::errc error;
};

}  // namespace

int main() {
  using std::chars_format;
  const std::errc ok{}, bad = std::errc::invalid_argument, range = std::errc::result_out_of_range;
  const Case cases[] = {
      {"1.5", chars_format::general, 3, 1.5, ok},
      {"-0.25x", chars_format::general, 5, -0.25, ok},
      {"3", chars_format::fixed, 1, 3, ok},
      {".5", chars_format::general, 2, 0.5, ok},
      {"5.", chars_format::general, 2, 5, ok},
      {"1e3", chars_format::general, 3, 1000, ok},
      {"1e3", chars_format::fixed, 1, 1, ok},  // fixed reads no exponent
      {"1e", chars_format::general, 1, 1, ok},  // an exponent without digits is not one
      {"1e+", chars_format::general, 1, 1, ok},
      {"2.5E-1", chars_format::scientific, 6, 0.25, ok},
      {"2.5", chars_format::scientific, 0, 0, bad},  // scientific needs its exponent
      {"ff", chars_format::hex, 2, 255, ok},
      {"1.8p1", chars_format::hex, 5, 3, ok},
      {"inf", chars_format::general, 3, INFINITY, ok},
      {"-Infinity!", chars_format::general, 9, -INFINITY, ok},
      {"nan(abc)", chars_format::general, 8, NAN, ok},
      {"+1", chars_format::general, 0, 0, bad},  // no leading plus
      {" 1", chars_format::general, 0, 0, bad},  // nor space
      {"", chars_format::general, 0, 0, bad},
      {".", chars_format::general, 0, 0, bad},
      {"-", chars_format::general, 0, 0, bad},
      {"1e999", chars_format::general, 5, 0, range},
      {"0.1", chars_format::general, 3, 0.1, ok},
      {"123456789012345678901234567890", chars_format::general, 30, 1.2345678901234568e29, ok},
  };
  for (const Case& c : cases) {
    const char* end = c.text + std::strlen(c.text);
    double d = 42;
    const auto rd = std::from_chars(c.text, end, d, c.format);
    const std::string what = std::string("double \"") + c.text + "\"";
    Check(rd.ec == c.error, what + ": error");
    Check(rd.ptr == c.text + c.used, what + ": characters read");
    if (c.error == ok) {
      Check(std::isnan(c.value) ? std::isnan(d) : d == c.value, what + ": value " + std::to_string(d));
    } else {
      Check(d == 42, what + ": value left alone");
    }
    float f = 42;
    const auto rf = std::from_chars(c.text, end, f, c.format);
    Check(rf.ec == c.error && rf.ptr == rd.ptr, std::string("float \"") + c.text + "\"");
    if (c.error == ok && !std::isnan(c.value)) {
      Check(f == static_cast<float>(c.value) || std::isinf(c.value), std::string("float value \"") + c.text + "\"");
    }
  }
  // Floats round once, from the text: through a double first, this would land exactly halfway
  // between two floats and round down to 1.
  float halfway = 0;
  const char* tie = "1.00000005960464477539062500000001";
  std::from_chars(tie, tie + std::strlen(tie), halfway);
  Check(std::bit_cast<uint32_t>(halfway) == 0x3f800001u, "float rounds from the text once");
  Check(std::bit_cast<uint32_t>(1.0f) == 0x3f800000u, "bit_cast of 1.0f");
  Check(std::bit_cast<float>(0x40490fdbu) == 3.14159274f, "bit_cast to float");
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed ? 1 : 0;
}
