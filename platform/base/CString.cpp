#include "platform/base/CString.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <string_view>

#include "platform/base/Mbs.h"
#include "platform/base/RecordPool.h"

// Counts change atomically, as MFC's do, so that a copy may cross to another thread.

namespace {

int LengthOf(const char* text)
{
    return text ? static_cast<int>(std::strlen(text)) : 0;
}

// Buffers of up to 256 bytes, nearly all of them (pieces of text between tags, runs, faces, link
// targets), come from pools of a few sizes; a buffer fills its block, which leaves room to grow.
// The sizes stand 8 bytes apart up to 64, 16 up to 128 and 32 up to 256, so that a buffer of more
// than 32 bytes wastes less than a fifth of its block: a run holds a few words or a whole line.
constexpr std::size_t kBlockSizes[] = {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256};
RecordPool pools[] = {RecordPool(32),  RecordPool(40),  RecordPool(48),  RecordPool(56),  RecordPool(64),
                      RecordPool(80),  RecordPool(96),  RecordPool(112), RecordPool(128), RecordPool(160),
                      RecordPool(192), RecordPool(224), RecordPool(256)};

constexpr std::size_t kPools = sizeof kBlockSizes / sizeof *kBlockSizes;
constexpr std::size_t kLargestBlock = kBlockSizes[kPools - 1];

// Every size is a multiple of 8, so the smallest block that holds a buffer depends only on its
// length in 8-byte steps: one lookup a buffer made or freed, rather than a search.
struct PoolTable {
    constexpr PoolTable() : pool()
    {
        for (std::size_t steps = 0; steps <= kLargestBlock / 8; ++steps) {
            std::size_t i = 0;
            while (kBlockSizes[i] < steps * 8)
                ++i;
            pool[steps] = static_cast<signed char>(i);
        }
    }
    signed char pool[kLargestBlock / 8 + 1];
};
constexpr PoolTable kPoolFor;

// The pool for a buffer of bytes, or -1 for the system's.
int PoolFor(std::size_t bytes)
{
    return bytes <= kLargestBlock ? kPoolFor.pool[(bytes + 7) / 8] : -1;
}

}  // namespace

CString::Rep* CString::Allocate(int capacity)
{
    std::size_t bytes = sizeof(Rep) + static_cast<std::size_t>(capacity) + 1;
    const int pool = PoolFor(bytes);
    void* block;
    if (pool >= 0) {
        bytes = kBlockSizes[pool];
        block = pools[pool].Allocate(bytes);
    } else {
        block = ::operator new(bytes);
    }
    Rep* rep = new (block) Rep{1, 0, static_cast<int>(bytes - sizeof(Rep) - 1)};
    reinterpret_cast<char*>(rep + 1)[0] = '\0';
    return rep;
}

void CString::Free(Rep* rep) noexcept
{
    const std::size_t bytes = sizeof(Rep) + static_cast<std::size_t>(rep->capacity) + 1;
    const int pool = PoolFor(bytes);
    if (pool >= 0)
        pools[pool].Free(rep, bytes);
    else
        ::operator delete(rep);
}

void CString::Release() noexcept
{
    if (!rep_)
        return;
    // The last holder needs no atomic step: nobody else can see the buffer.
    if (rep_->refs.load(std::memory_order_acquire) == 1 || rep_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
        Free(rep_);
    rep_ = nullptr;
}

void CString::Reserve(int capacity)
{
    const int length = GetLength();
    if (rep_ && rep_->capacity >= capacity && rep_->refs.load(std::memory_order_acquire) == 1)
        return;
    Rep* rep = Allocate(std::max(capacity, length));
    if (length > 0)
        std::memcpy(reinterpret_cast<char*>(rep + 1), Data(), static_cast<std::size_t>(length));
    rep->length = length;
    reinterpret_cast<char*>(rep + 1)[length] = '\0';
    Release();
    rep_ = rep;
}

void CString::Append(const char* text, int length)
{
    if (length <= 0)
        return;
    const int old = GetLength();
    const int needed = old + length;
    if (!rep_ || rep_->capacity < needed || rep_->refs.load(std::memory_order_acquire) != 1) {
        // Grows by half again, so that appending byte by byte stays linear.
        const long long grown = rep_ ? std::min<long long>(std::numeric_limits<int>::max(), old * 3LL / 2) : 0;
        // text may lie in this string's own buffer: copy before releasing it.
        Rep* rep = Allocate(static_cast<int>(std::max<long long>(needed, grown)));
        if (old > 0)
            std::memcpy(reinterpret_cast<char*>(rep + 1), Data(), static_cast<std::size_t>(old));
        std::memcpy(reinterpret_cast<char*>(rep + 1) + old, text, static_cast<std::size_t>(length));
        Release();
        rep_ = rep;
    } else {
        std::memmove(Data() + old, text, static_cast<std::size_t>(length));
    }
    rep_->length = needed;
    Data()[needed] = '\0';
}

CString::CString(const char* text) : CString(text, LengthOf(text)) {}

CString::CString(const char* text, int length)
{
    if (!text || length <= 0)
        return;
    rep_ = Allocate(length);
    std::memcpy(Data(), text, static_cast<std::size_t>(length));
    rep_->length = length;
    Data()[length] = '\0';
}

CString::CString(char ch, int repeat)
{
    if (repeat <= 0)
        return;
    rep_ = Allocate(repeat);
    std::memset(Data(), ch, static_cast<std::size_t>(repeat));
    rep_->length = repeat;
    Data()[repeat] = '\0';
}

CString& CString::operator=(const CString& other) noexcept
{
    if (rep_ == other.rep_)
        return *this;
    if (other.rep_)
        other.rep_->refs.fetch_add(1, std::memory_order_relaxed);
    Release();
    rep_ = other.rep_;
    return *this;
}

CString& CString::operator=(CString&& other) noexcept
{
    if (this != &other) {
        Release();
        rep_ = other.rep_;
        other.rep_ = nullptr;
    }
    return *this;
}

int CString::Find(char ch, int start) const
{
    if (start < 0)
        start = 0;
    if (start >= GetLength())
        return -1;
    const void* at = std::memchr(Data() + start, ch, static_cast<std::size_t>(GetLength() - start));
    return at ? static_cast<int>(static_cast<const char*>(at) - Data()) : -1;
}

int CString::Find(LPCSTR sub, int start) const
{
    if (start < 0)
        start = 0;
    if (start > GetLength() || !sub)
        return -1;
    const std::string_view text(*this, static_cast<std::size_t>(GetLength()));
    const std::size_t at = text.find(sub, static_cast<std::size_t>(start));
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

CString CString::Left(int count) const
{
    if (count >= GetLength())
        return *this;
    if (count <= 0)
        return CString();
    return CString(Data(), count);
}

CString CString::Mid(int first) const
{
    if (first <= 0)
        return *this;
    if (first >= GetLength())
        return CString();
    return CString(Data() + first, GetLength() - first);
}

CString CString::Mid(int first, int count) const
{
    if (first < 0)
        first = 0;
    if (first >= GetLength() || count <= 0)
        return CString();
    if (first == 0 && count >= GetLength())
        return *this;
    return CString(Data() + first, std::min(count, GetLength() - first));
}

CString& CString::TrimLeft()
{
    int first = 0;
    while (first < GetLength() && IsTrimSpace(Data()[first]))
        ++first;
    if (first > 0)
        *this = Mid(first);
    return *this;
}

CString& CString::TrimRight()
{
    int end = GetLength();
    while (end > 0 && IsTrimSpace(Data()[end - 1]))
        --end;
    if (end < GetLength())
        *this = Left(end);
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
    Release();
    if (length > 0) {
        rep_ = Allocate(length);
        std::vsnprintf(Data(), static_cast<std::size_t>(length) + 1, format, again);
        rep_->length = length;
    }
    va_end(again);
}

LPSTR CString::GetBuffer(int minLength)
{
    Reserve(std::max(minLength, 0));
    if (!rep_)
        rep_ = Allocate(0);
    return Data();
}

void CString::ReleaseBuffer(int newLength)
{
    if (!rep_)
        return;
    if (newLength < 0)
        newLength = static_cast<int>(std::strlen(Data()));
    newLength = std::min(newLength, rep_->capacity);
    rep_->length = newLength;
    Data()[newLength] = '\0';
}

CString& CString::operator+=(const CString& other)
{
    if (IsEmpty())
        return *this = other;
    Append(other, other.GetLength());
    return *this;
}

CString& CString::operator+=(LPCSTR other)
{
    Append(other, LengthOf(other));
    return *this;
}

CString& CString::operator+=(char ch)
{
    Append(&ch, 1);
    return *this;
}

int CString::CompareNoCase(LPCSTR other) const
{
    return _mbsicmp(reinterpret_cast<const unsigned char*>(static_cast<LPCSTR>(*this)),
                    reinterpret_cast<const unsigned char*>(other ? other : ""));
}

bool CString::Equals(const char* text, int length) const
{
    return GetLength() == length && (length == 0 || std::memcmp(Data(), text, static_cast<std::size_t>(length)) == 0);
}

bool CString::Equals(LPCSTR text) const
{
    return Equals(text ? text : "", LengthOf(text));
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
