#pragma once
// Message boxes.

#include "platform/base/Win32Types.h"

constexpr UINT MB_OK = 0x00000000;

// A modal box with the text and an OK button, titled with the application's title; returns IDOK.
int AfxMessageBox(LPCSTR text, UINT type = MB_OK, UINT helpId = 0);
