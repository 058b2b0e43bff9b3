#include "platform/base/CString.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/base/Mbs.h"

CString::CString(const char* text) : data_(text ? text : "") {}

CString::CString(const char* text, int length)
    : data_(text && length > 0 ? std::string(text, static_cast<size_t>(length)) : std::string())
{
}

CString::CString(char ch, int repeat) : data_(repeat > 0 ? static_cast<size_t>(repeat) : 0, ch) {}

int CString::Find(char ch, int start) const
{
    if (start < 0)
        start = 0;
    if (start >= GetLength())
        return -1;
    const size_t at = data_.find(ch, static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(LPCSTR sub, int start) const
{
    if (start < 0)
        start = 0;
    if (start > GetLength() || !sub)
        return -1;
    const size_t at = data_.find(sub, static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

CString CString::Left(int count) const
{
    if (count <= 0)
        return CString();
    return CString(data_.substr(0, static_cast<size_t>(count)));
}

CString CString::Mid(int first) const
{
    if (first < 0)
        first = 0;
    if (first >= GetLength())
        return CString();
    return CString(data_.substr(static_cast<size_t>(first)));
}

CString CString::Mid(int first, int count) const
{
    if (first < 0)
        first = 0;
    if (first >= GetLength() || count <= 0)
        return CString();
    return CString(data_.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

bool IsTrimSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}

CString& CString::TrimLeft()
{
    size_t first = 0;
    while (first < data_.size() && IsTrimSpace(data_[first]))
        ++first;
    data_.erase(0, first);
    return *this;
}

CString& CString::TrimRight()
{
    size_t end = data_.size();
    while (end > 0 && IsTrimSpace(data_[end - 1]))
        --end;
    data_.resize(end);
    return *this;
}

void CString::Format(LPCSTR format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (length < 0) {
        va_end(again);
        data_.clear();
        return;
    }
    std::string out(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, again);
    va_end(again);
    out.resize(static_cast<size_t>(length));
    data_ = std::move(out);
}

CString& CString::operator+=(const CString& other)
{
    data_ += other.data_;
    return *this;
}

CString& CString::operator+=(LPCSTR other)
{
    if (other)
        data_ += other;
    return *this;
}

CString& CString::operator+=(char ch)
{
    data_ += ch;
    return *this;
}

int CString::CompareNoCase(LPCSTR other) const
{
    return _mbsicmp(reinterpret_cast<const unsigned char*>(data_.c_str()),
                    reinterpret_cast<const unsigned char*>(other ? other : ""));
}

CString operator+(const CString& a, const CString& b)
{
    CString out(a);
    out += b;
    return out;
}

CString operator+(const CString& a, LPCSTR b)
{
    CString out(a);
    out += b;
    return out;
}

CString operator+(LPCSTR a, const CString& b)
{
    CString out(a);
    out += b;
    return out;
}
