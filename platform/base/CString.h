#pragma once
// An 8-bit byte string with the behaviours of MFC's CString that the program uses.
// Positions and lengths count bytes; every byte is one Windows-1252 character.
//
// Copies share one buffer until either is changed, as MFC's do: styles, runs and pieces copy
// their faces, texts and link targets freely.

#include <atomic>
#include <cstddef>

#include "platform/base/Win32Types.h"

class CString {
public:
    CString() = default;
    CString(const char* text);  // NOLINT: converts like the original
    CString(const char* text, int length);
    CString(char ch, int repeat = 1);
    CString(const CString& other) noexcept : rep_(other.rep_)
    {
        if (rep_)
            rep_->refs.fetch_add(1, std::memory_order_relaxed);
    }
    CString(CString&& other) noexcept : rep_(other.rep_) { other.rep_ = nullptr; }
    CString& operator=(const CString& other) noexcept;
    CString& operator=(CString&& other) noexcept;
    // Most strings that end are empty (link targets, moved-from texts): they make no call.
    ~CString()
    {
        if (rep_)
            Release();
    }

    int GetLength() const { return rep_ ? rep_->length : 0; }
    bool IsEmpty() const { return GetLength() == 0; }
    void Empty() { Release(); }
    char GetAt(int index) const { return Data()[index]; }
    char operator[](int index) const { return GetAt(index); }
    operator LPCSTR() const { return rep_ ? Data() : ""; }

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

    // Room for at least minLength bytes, this string's own, to be written before ReleaseBuffer.
    LPSTR GetBuffer(int minLength);
    // Ends writing into the buffer: the string has newLength bytes (-1: up to the first NUL).
    void ReleaseBuffer(int newLength = -1);

    CString& operator+=(const CString& other);
    CString& operator+=(LPCSTR other);
    CString& operator+=(char ch);

    // Case-insensitive comparison of ASCII letters; the sign orders the strings.
    int CompareNoCase(LPCSTR other) const;

    // Copies of one string hold one buffer: they are equal without comparing bytes.
    friend bool operator==(const CString& a, const CString& b) { return a.rep_ == b.rep_ || a.Equals(b, b.GetLength()); }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator==(const CString& a, LPCSTR b) { return a.Equals(b); }
    friend bool operator!=(const CString& a, LPCSTR b) { return !(a == b); }

private:
    // Followed by capacity + 1 bytes: the text and a NUL.
    struct Rep {
        std::atomic<int> refs;
        int length;
        int capacity;
    };

    // A buffer with room for at least capacity bytes.
    static Rep* Allocate(int capacity);
    static void Free(Rep* rep) noexcept;
    char* Data() const { return reinterpret_cast<char*>(rep_ + 1); }
    void Release() noexcept;
    // Makes the buffer this string's own, with room for capacity bytes, keeping the text.
    void Reserve(int capacity);
    void Append(const char* text, int length);
    bool Equals(const char* text, int length) const;
    bool Equals(LPCSTR text) const;

    // Null for the empty string.
    Rep* rep_ = nullptr;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, LPCSTR b);
CString operator+(LPCSTR a, const CString& b);

// True for the characters that TrimLeft and TrimRight remove: the space, and tab, line feed,
// vertical tab, form feed and carriage return, which stand together from 9 to 13.
inline bool IsTrimSpace(char ch)
{
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}
