#pragma once
// The handles, records and modes that GDI's functions pass, apart from the functions, so that
// what they are built on (the backend, the handles' insides) can name them.

#include "platform/base/Win32Types.h"

struct HFONT__;
typedef HFONT__* HFONT;
struct HDC__;
typedef HDC__* HDC;
typedef void* HGDIOBJ;

struct TEXTMETRICA {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmAveCharWidth;
};
typedef TEXTMETRICA* LPTEXTMETRICA;

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
