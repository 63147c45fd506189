/*
 * Stores one value of a changing type and converts it on request. Booleans, numbers and strings
 * sit in plain members, while lists and maps live on the heap and belong to exactly one Value, so
 * copies are deep and moves pass the pointer on. Reading as another type never fails: text is
 * parsed as far as it goes, and what cannot be converted gives zero, false or something empty.
 */
#include "engine/base/Value.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace eng {

const Value Value::Null;

namespace {

// The shortest text that reads back as the same number (as a double, or as the float it was made
// from), so 0.5f prints "0.5" and not "0.5000000000".
std::string formatNumber(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    char buf[40];
    // 17 significant digits are enough for any double, so the loop always ends with an exact text.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, v);
        double back = std::strtod(buf, nullptr);
        // The second test serves values that came from a float. 0.1f is held as about
        // 0.10000000149, yet "0.1" already reads back as the same float, so the loop stops at one
        // digit.
        if (back == v || static_cast<double>(static_cast<float>(back)) == v) break;
    }
    return buf;
}

double parseNumber(const std::string& s) {
    const char* begin = s.c_str();
    char* end = nullptr;
    double v = std::strtod(begin, &end);
    // Only the leading number counts: "12px" gives 12, and text without one gives 0.
    return end == begin ? 0 : v;
}

int clampToInt(double v) {
    // Converting a double outside the int range is undefined in C++, so NaN and both limits are
    // dealt with before the cast.
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace

Value::Value(bool v) : m_type(Type::BOOLEAN), m_bool(v) {}
// A double holds every int exactly, so one member serves both number types.
Value::Value(int v) : m_type(Type::INTEGER), m_number(v) {}
Value::Value(float v) : m_type(Type::FLOAT), m_number(v) {}
Value::Value(double v) : m_type(Type::FLOAT), m_number(v) {}
// A null pointer becomes the empty string, still of type STRING.
Value::Value(const char* v) : m_type(Type::STRING), m_string(v ? v : "") {}
Value::Value(const std::string& v) : m_type(Type::STRING), m_string(v) {}
Value::Value(const ValueVector& v) : m_type(Type::VECTOR), m_vector(new ValueVector(v)) {}
Value::Value(const ValueMap& v) : m_type(Type::MAP), m_map(new ValueMap(v)) {}

Value::Value(const Value& o) { copyFrom(o); }

Value::Value(Value&& o) noexcept
    : m_type(o.m_type),
      m_bool(o.m_bool),
      m_number(o.m_number),
      m_string(std::move(o.m_string)),
      m_vector(o.m_vector),
      m_map(o.m_map) {
    // The containers now belong to this value; left in place, the pointers would be deleted twice.
    o.m_vector = nullptr;
    o.m_map = nullptr;
    o.m_type = Type::NONE;
}

Value& Value::operator=(const Value& o) {
    if (this != &o) {
        Value copy(o);  // o may live inside this value's own container
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& o) noexcept {
    if (this != &o) {
        // Everything is taken out of o before reset(), since o may be an element of this value's
        // own container. Assigning a list's first element to the list itself would otherwise read
        // memory that reset() has just freed.
        ValueVector* vector = o.m_vector;
        ValueMap* map = o.m_map;
        Type type = o.m_type;
        bool b = o.m_bool;
        double number = o.m_number;
        std::string str = std::move(o.m_string);
        o.m_vector = nullptr;
        o.m_map = nullptr;
        o.m_type = Type::NONE;
        reset();
        m_type = type;
        m_bool = b;
        m_number = number;
        m_string = std::move(str);
        m_vector = vector;
        m_map = map;
    }
    return *this;
}

Value::~Value() { reset(); }

// Returns the value to its default state. Both the destructor and move assignment rely on it to
// free the containers.
void Value::reset() {
    delete m_vector;
    delete m_map;
    m_vector = nullptr;
    m_map = nullptr;
    m_string.clear();
    m_bool = false;
    m_number = 0;
    m_type = Type::NONE;
}

void Value::copyFrom(const Value& o) {
    // Overwrites the pointers without freeing them, so it must only run on a value that owns
    // nothing yet, as in the copy constructor.
    m_type = o.m_type;
    m_bool = o.m_bool;
    m_number = o.m_number;
    m_string = o.m_string;
    m_vector = o.m_vector ? new ValueVector(*o.m_vector) : nullptr;
    m_map = o.m_map ? new ValueMap(*o.m_map) : nullptr;
}

bool Value::asBool() const {
    switch (m_type) {
        case Type::BOOLEAN:
            return m_bool;
        case Type::INTEGER:
        case Type::FLOAT:
            return m_number != 0;
        case Type::STRING:
            // The words are matched exactly, in lower case. Any other text counts as a number: "2"
            // is true, "0" and "abc" are false.
            if (m_string == "true" || m_string == "yes") return true;
            if (m_string == "false" || m_string == "no") return false;
            return parseNumber(m_string) != 0;
        default:
            return false;
    }
}

// Truncated toward zero and held to the int range (NaN reads as 0).
int Value::asInt() const { return clampToInt(asDouble()); }

float Value::asFloat() const { return static_cast<float>(asDouble()); }

double Value::asDouble() const {
    switch (m_type) {
        case Type::BOOLEAN:
            return m_bool ? 1 : 0;
        case Type::INTEGER:
        case Type::FLOAT:
            return m_number;
        case Type::STRING:
            return parseNumber(m_string);
        default:
            return 0;
    }
}

std::string Value::asString() const {
    switch (m_type) {
        case Type::BOOLEAN:
            return m_bool ? "true" : "false";
        case Type::INTEGER:
            // The clamp changes nothing for a stored int; it brings the number back from double so
            // that no decimals are printed.
            return std::to_string(clampToInt(m_number));
        case Type::FLOAT:
            return formatNumber(m_number);
        case Type::STRING:
            return m_string;
        default:
            // Lists, maps and null have no text form.
            return "";
    }
}

const ValueVector& Value::asValueVector() const {
    // Static, so the returned reference stays valid after the call.
    static const ValueVector empty;
    return m_vector ? *m_vector : empty;
}

const ValueMap& Value::asValueMap() const {
    static const ValueMap empty;
    return m_map ? *m_map : empty;
}

// The mutable forms hand out a scratch container for values of another type: writes to it are
// lost, as they would be on a copy, and never change this value's type behind the caller's back.
ValueVector& Value::asValueVector() {
    static ValueVector scratch;
    if (m_vector) return *m_vector;
    // All lists of the wrong type share this one scratch, so it is emptied on each such call.
    // References to its elements from an earlier call end here.
    scratch.clear();
    return scratch;
}

ValueMap& Value::asValueMap() {
    static ValueMap scratch;
    if (m_map) return *m_map;
    scratch.clear();
    return scratch;
}

}  // namespace eng
