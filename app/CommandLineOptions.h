#pragma once

#include "platform/base/CString.h"
#include "platform/base/CStringArray.h"
#include <optional>

#include "markup/MarkupEncoding.h"
#include "markup/MarkupFormat.h"

// What the program's command line asks for.
struct CCommandLineOptions {
    BOOL showHelp = FALSE;
    BOOL showVersion = FALSE;
    // How FILE's bytes are read; the demonstration is always Windows-1252.
    EncodingChoice encoding = EncodingChoice::Auto;
    // How FILE is read; by its name unless given.
    std::optional<MarkupFormat> format;
    // Without a file the demonstration; "-" is standard input.
    BOOL hasFile = FALSE;
    CString fileName;
};

// Reads the arguments after the program's name, GNU style: "--name=value" or "--name value",
// and "--" ends the options. On a usage error returns FALSE with error set to the one line that
// names what is wrong.
BOOL ParseCommandLineOptions(const CStringArray& args, CCommandLineOptions& options, CString& error);

// "Usage: orvanto2 [OPTION]... [FILE]"
extern const char kCommandLineUsage[];
// The usage and what each option does, ending in a line break.
CString CommandLineHelp();

// "Orvanto2 1.0.0.1": the internal name and the file version of the version resource, the
// version written with dots.
CString VersionText();
