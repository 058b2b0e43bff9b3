#pragma once
// An 8-bit byte string with the behaviours of MFC's CString that the program uses.
// Positions and lengths count bytes; every byte is one Windows-1252 character.

#include <string>

#include "platform/base/Win32Types.h"

class CString {
public:
    CString() = default;
    CString(const char* text);  // NOLINT: converts like the original
    CString(const char* text, int length);
    CString(char ch, int repeat = 1);

    int GetLength() const { return static_cast<int>(data_.size()); }
    bool IsEmpty() const { return data_.empty(); }
    void Empty() { data_.clear(); }
    char GetAt(int index) const { return data_[static_cast<size_t>(index)]; }
    char operator[](int index) const { return GetAt(index); }
    operator LPCSTR() const { return data_.c_str(); }

    // First position at or after start, or -1.
    int Find(char ch, int start = 0) const;
    int Find(LPCSTR sub, int start = 0) const;

    // Cuts clamp to the string: past the end they give the empty string.
    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;

    // Remove space, tab, CR, LF, vertical tab and form feed.
    CString& TrimLeft();
    CString& TrimRight();

    void Format(LPCSTR format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;

    CString& operator+=(const CString& other);
    CString& operator+=(LPCSTR other);
    CString& operator+=(char ch);

    // Case-insensitive comparison of ASCII letters; the sign orders the strings.
    int CompareNoCase(LPCSTR other) const;

    friend bool operator==(const CString& a, const CString& b) { return a.data_ == b.data_; }
    friend bool operator!=(const CString& a, const CString& b) { return a.data_ != b.data_; }
    friend bool operator==(const CString& a, LPCSTR b) { return a.data_ == b; }
    friend bool operator!=(const CString& a, LPCSTR b) { return a.data_ != b; }

private:
    explicit CString(std::string data) : data_(std::move(data)) {}

    std::string data_;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, LPCSTR b);
CString operator+(LPCSTR a, const CString& b);

// True for the characters that TrimLeft and TrimRight remove.
bool IsTrimSpace(char ch);
