#pragma once
// Sets the process's code page for one test and gives the old one back.

#include "platform/base/AnsiCodePage.h"

class ScopedCodePage {
public:
    explicit ScopedCodePage(UINT codePage) : saved_(GetACP()) { SetAnsiCodePage(codePage); }
    ~ScopedCodePage() { SetAnsiCodePage(saved_); }
    ScopedCodePage(const ScopedCodePage&) = delete;
    ScopedCodePage& operator=(const ScopedCodePage&) = delete;

private:
    UINT saved_;
};
