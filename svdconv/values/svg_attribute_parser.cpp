// Numbers, lengths, number lists, point lists and "style" declarations.
#include "values/svg_attribute_parser.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>

#include "values/svg_element_attribute_table.h"

namespace {

constexpr size_t kMaxNumberChars = 64;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The characters of one number that take part in its conversion; later ones are dropped,
// so an endless run of digits costs no memory.
class NumberText {
public:
    void push(char c) {
        if (length_ < kMaxNumberChars) chars_[length_++] = c;
    }
    const char* scanDigits(const char* p) {
        while (isDigit(*p))
            push(*p++);
        return p;
    }

    // Text to double as the C library does it in the "C" locale: whatever prefix is a number
    // counts, no digits give 0, overflow gives an infinity and underflow a zero.
    double toDouble() const {
        const char* first = chars_;
        const char* last = chars_ + length_;
        if (first != last && *first == '+') ++first;  // from_chars takes no plus sign
        double result = 0.0;
        const std::errc error = std::from_chars(first, last, result).ec;
        if (error == std::errc::invalid_argument) return 0.0;
        if (error == std::errc::result_out_of_range) {
            // At most 64 characters bound the mantissa, so the exponent's sign says which way it fell.
            const char* exponent = std::find_if(first, last, [](char c) { return c == 'e' || c == 'E'; });
            const bool underflow = exponent != last && exponent + 1 != last && exponent[1] == '-';
            const double magnitude = underflow ? 0.0 : std::numeric_limits<double>::infinity();
            return *first == '-' ? -magnitude : magnitude;
        }
        return result;
    }

private:
    char chars_[kMaxNumberChars];
    size_t length_ = 0;
};

// Sign and digits only.
const char* scanInteger(const char* p, NumberText& text) {
    if (*p == '+' || *p == '-') text.push(*p++);
    return text.scanDigits(p);
}

const char* scanNumber(const char* p, NumberText& text) {
    p = scanInteger(p, text);
    if (*p == '.') {
        text.push(*p++);
        p = text.scanDigits(p);
    }
    // "em" and "ex" are units, not exponents.
    if ((*p == 'e' || *p == 'E') && p[1] != 'm' && p[1] != 'x') {
        text.push(*p++);
        p = scanInteger(p, text);
    }
    return p;
}

// Adds the digits at `p` to `mantissa`; false once it holds a 16th significant digit. Leading
// zeros leave it 0, so its size alone tells how many significant digits it holds.
bool takeShortDigits(const char*& p, uint64_t& mantissa) {
    constexpr uint64_t kTooLarge = 1000000000000000;  // the smallest mantissa of 16 digits
    // The digit's value doubles as the test for a digit: the loop works out `*p - '0'` once.
    for (unsigned digit; (digit = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p) {
        mantissa = mantissa * 10 + digit;
        if (mantissa >= kTooLarge) return false;
    }
    return true;
}

// Any number through from_chars; the end of the number, or `p` when none starts there.
const char* readAnyNumber(const char* p, double& result) {
    NumberText text;
    const char* end = scanNumber(p, text);
    if (end != p) result = text.toDouble();
    return end;
}

}  // namespace

// Short decimals with an exponent or with leading zeros convert without from_chars and without
// copying their text, like those readNumber takes inline: with at most 15 significant digits and
// a power of ten up to 22, one multiplication or division rounds the exact value once. Returns
// the end of the number, or null for anything else (no digits, an exponent without digits, more
// digits, a larger power, more characters than a conversion takes), which from_chars handles.
const char* SVGAttributeParser::readShortDecimal(const char* p, double& result) {
    constexpr int kMaxPower = 22;
    const char* const begin = p;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    uint64_t mantissa = 0;
    const char* const integerBegin = p;
    if (!takeShortDigits(p, mantissa)) return nullptr;
    bool anyDigit = p != integerBegin;
    int power = 0;
    if (*p == '.') {
        const char* const fractionBegin = ++p;
        if (!takeShortDigits(p, mantissa)) return nullptr;
        anyDigit = anyDigit || p != fractionBegin;
        power = -static_cast<int>(p - fractionBegin);
    }
    if (!anyDigit) return nullptr;
    if ((*p == 'e' || *p == 'E') && p[1] != 'm' && p[1] != 'x') {
        ++p;
        const bool negativeExponent = *p == '-';
        if (*p == '+' || *p == '-') ++p;
        if (!isDigit(*p)) return nullptr;
        int exponent = 0;
        for (; isDigit(*p); ++p) {
            exponent = exponent * 10 + (*p - '0');
            // 64 characters hold at most 63 fraction digits, so this power can never come back in range.
            if (exponent > kMaxPower + static_cast<int>(kMaxNumberChars)) return nullptr;
        }
        power += negativeExponent ? -exponent : exponent;
    }
    if (static_cast<size_t>(p - begin) > kMaxNumberChars || power < -kMaxPower || power > kMaxPower) return nullptr;
    const double magnitude = static_cast<double>(mantissa);
    result = power < 0 ? magnitude / kPowersOfTen[-power] : magnitude * kPowersOfTen[power];
    if (negative) result = -result;
    return p;
}

bool SVGAttributeParser::readOtherNumber(const char*& cursor, float& value) {
    double number = 0.0;
    const char* end = readShortDecimal(cursor, number);
    if (end == nullptr) {
        end = readAnyNumber(cursor, number);
        if (end == cursor) return false;
    }
    value = static_cast<float>(number);
    cursor = end;
    return true;
}

template <>
std::optional<float> SVGAttributeParser::parse() {
    float value = 0.0f;
    readNumber(cursor_, value);
    return value;
}

template <>
std::optional<int> SVGAttributeParser::parse() {
    NumberText text;
    cursor_ = scanInteger(cursor_, text);
    // Out-of-range texts saturate; a plain cast would be undefined.
    const double value = text.toDouble();
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

template <>
std::optional<SVGLength> SVGAttributeParser::parse() {
    struct UnitSuffix {
        std::string_view name;
        SVGLength::Unit unit;
    };
    // The suffix must be the whole rest of the text.
    static constexpr UnitSuffix kSuffixes[] = {
        {"%", SVGLength::Percent},
        {"em", SVGLength::Em},
        {"ex", SVGLength::Ex},
        {"px", SVGLength::Px},
        {"cm", SVGLength::Cm},
        {"mm", SVGLength::Mm},
        {"in", SVGLength::In},
        {"pt", SVGLength::Pt},
        {"pc", SVGLength::Pc},
    };
    SVGLength length;
    readNumber(cursor_, length.value);
    if (const UnitSuffix* suffix = findNamedRow(kSuffixes, cursor_)) {
        length.unit = suffix->unit;
        cursor_ += suffix->name.size();
    }
    return length;
}

template <>
std::optional<std::vector<float>> SVGAttributeParser::parse() {
    constexpr int kCount = 4;
    std::vector<float> numbers(kCount, 0.0f);
    for (float& number : numbers) {
        if (*cursor_ == '\0') return std::nullopt;
        while (isWhiteSpace(*cursor_) || *cursor_ == ',' || *cursor_ == '%')
            ++cursor_;
        if (*cursor_ == '\0') return std::nullopt;
        readNumber(cursor_, number);
    }
    return numbers;
}

template <>
std::optional<std::vector<tavix::gfx::Point<float>>> SVGAttributeParser::parse() {
    std::vector<tavix::gfx::Point<float>> points;
    tavix::gfx::Point<float> pending;
    bool havePendingX = false;
    while (*cursor_ != '\0') {
        // One separator at most; a second one starts a number that reads as 0.
        if (*cursor_ == ',' || isWhiteSpace(*cursor_)) ++cursor_;
        float number = 0.0f;
        if (!readNumber(cursor_, number) && *cursor_ != '\0' && *cursor_ != ',' && !isWhiteSpace(*cursor_)) {
            return std::nullopt;  // nothing could ever pass this character
        }
        if (havePendingX) {
            pending.y = number;
            points.push_back(pending);
        } else {
            pending.x = number;
        }
        havePendingX = !havePendingX;
    }
    if (havePendingX) return std::nullopt;
    return points;
}

bool SVGAttributeParser::splitDeclaration(std::string_view declaration,
                                          std::string_view& name,
                                          std::string_view& value) {
    const size_t colon = declaration.find(':');
    if (colon == std::string_view::npos) return false;
    size_t nameBegin = 0;
    while (nameBegin < colon && isWhiteSpace(declaration[nameBegin]))
        ++nameBegin;
    size_t nameEnd = colon;
    while (nameEnd > nameBegin && isWhiteSpace(declaration[nameEnd - 1]))
        --nameEnd;
    size_t valueBegin = colon;
    while (valueBegin < declaration.size() &&
           (declaration[valueBegin] == ':' || isWhiteSpace(declaration[valueBegin]))) {
        ++valueBegin;
    }
    size_t valueEnd = declaration.size();
    while (valueEnd > valueBegin && isWhiteSpace(declaration[valueEnd - 1]))
        --valueEnd;
    name = declaration.substr(nameBegin, nameEnd - nameBegin);
    value = declaration.substr(valueBegin, valueEnd - valueBegin);
    return true;
}

template <>
std::optional<std::vector<SVGAttribute>> SVGAttributeParser::parse() {
    std::vector<SVGAttribute> declarations;
    forEachDeclaration([&declarations](std::string_view name, std::string_view value) {
        declarations.push_back(SVGAttribute{std::string(name), std::string(value)});
    });
    return declarations;
}
