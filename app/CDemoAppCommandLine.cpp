#include <cstdio>

#include "app/CDemoApp.h"
#include "app/CommandLineOptions.h"
#include "app/VersionText.h"
#include "platform/base/CommandLineArguments.h"

namespace {

constexpr int kCannotRead = 1;
constexpr int kUsageError = 2;

}  // namespace

BOOL CDemoApp::InitApplication()
{
    CCommandLineOptions options;
    CString error;
    if (!ParseCommandLineOptions(GetCommandLineArguments(), options, error)) {
        std::fprintf(stderr, "%s\n%s\n", static_cast<const char*>(error), kCommandLineUsage);
        exitCode_ = kUsageError;
        return FALSE;
    }
    if (options.showHelp) {
        std::fputs(CommandLineHelp(), stdout);
        return FALSE;
    }
    if (options.showVersion) {
        std::printf("%s\n", static_cast<const char*>(VersionText()));
        return FALSE;
    }
    if (!options.hasFile)
        return TRUE;
    auto file = std::make_unique<CMarkupFile>(options.fileName, options.encoding);
    CString reason;
    if (!file->Read(reason)) {
        std::fprintf(stderr, "orvanto2: cannot read %s: %s\n", static_cast<const char*>(options.fileName),
                     static_cast<const char*>(reason));
        exitCode_ = kCannotRead;
        return FALSE;
    }
    markupFile_ = std::move(file);
    return TRUE;
}

int CDemoApp::ExitInstance()
{
    return exitCode_;
}
