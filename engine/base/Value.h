#pragma once
// A dynamically typed value, the in-memory form of property lists (sprite sheets) and of the
// options a layout hands to a node reader.
#include <map>
#include <string>
#include <vector>

namespace eng {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
  public:
    enum class Type { NONE, BOOLEAN, INTEGER, FLOAT, STRING, VECTOR, MAP };

    Value() = default;
    Value(bool v);
    Value(int v);
    Value(float v);
    Value(double v);
    Value(const char* v);
    Value(const std::string& v);
    Value(const ValueVector& v);
    Value(const ValueMap& v);
    Value(const Value&);
    Value(Value&&) noexcept;
    Value& operator=(const Value&);
    Value& operator=(Value&&) noexcept;
    ~Value();

    Type getType() const { return m_type; }
    bool isNull() const { return m_type == Type::NONE; }

    // Conversions are lenient, as property lists are: "12" reads as 12, 3.7 as int 3, "true" as true.
    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;
    // Empty containers when the value is of another type.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    static const Value Null;

  private:
    void reset();
    void copyFrom(const Value& o);
    Type m_type = Type::NONE;
    bool m_bool = false;
    double m_number = 0;
    std::string m_string;
    ValueVector* m_vector = nullptr;
    ValueMap* m_map = nullptr;
};

}  // namespace eng
