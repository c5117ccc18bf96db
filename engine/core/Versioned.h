#pragma once
// A public field that notices its changes. It reads and writes as a plain value, but assigning a
// different value moves Tag::version, one counter shared by every field with that tag, so an
// answer worked out from such fields can be kept until the counter moves. Meant for flags and
// enumerations (values compared with ==).

#include <cstdint>

namespace eng {

template <class T, class Tag>
class Versioned {
public:
    // Implicit, so a member reads `Versioned<bool, Tag> flag = true;` and callers assign values.
    Versioned(T value) : m_value(value) {} // NOLINT(google-explicit-constructor)
    Versioned(const Versioned&) = default;

    Versioned& operator=(T value) {
        if (!(m_value == value)) {
            m_value = value;
            ++Tag::version;
        }
        return *this;
    }
    Versioned& operator=(const Versioned& other) { return *this = other.m_value; }

    operator T() const { return m_value; } // NOLINT(google-explicit-constructor)
    T Get() const { return m_value; }

private:
    T m_value;
};

} // namespace eng
