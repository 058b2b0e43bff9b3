#include "app/CommandLineOptions.h"

#include <cstring>

#include "platform/resources/Resources.h"

namespace {

// The names ParseEncodingChoice knows.
const char kEncodingNames[] = "windows-1252, utf-8, auto";

BOOL StartsWith(const CString& text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The value of the option args[i], after its '=' (at equals) or as the next argument, which i
// then moves past; FALSE with error said when there is none.
BOOL OptionValue(const CStringArray& args, int& i, int equals, CString& value, CString& error)
{
    const CString& arg = args[i];
    if (equals >= 0) {
        value = arg.Mid(equals + 1);
        return TRUE;
    }
    if (i + 1 < args.GetSize()) {
        value = args[++i];
        return TRUE;
    }
    error = "orvanto2: option '" + arg + "' requires an argument";
    return FALSE;
}

}  // namespace

const char kCommandLineUsage[] = "Usage: orvanto2 [OPTION]... [FILE]";

BOOL ParseCommandLineOptions(const CStringArray& args, CCommandLineOptions& options, CString& error)
{
    BOOL optionsEnded = FALSE;
    for (int i = 0; i < args.GetSize(); ++i) {
        const CString& arg = args[i];
        if (optionsEnded || arg == "-" || !StartsWith(arg, "-")) {
            if (options.hasFile) {
                error = "orvanto2: extra operand '" + arg + "'";
                return FALSE;
            }
            options.fileName = arg;
            options.hasFile = TRUE;
            continue;
        }
        if (arg == "--") {
            optionsEnded = TRUE;
            continue;
        }
        const int equals = arg.Find('=');
        const CString name = equals < 0 ? arg : arg.Left(equals);
        if (name == "--help" || name == "--version") {
            if (equals >= 0) {
                error = "orvanto2: option '" + name + "' doesn't allow an argument";
                return FALSE;
            }
            (name == "--help" ? options.showHelp : options.showVersion) = TRUE;
        } else if (name == "--format") {
            CString value;
            if (!OptionValue(args, i, equals, value, error))
                return FALSE;
            MarkupFormat format{};
            if (!ParseMarkupFormat(static_cast<const char*>(value), format)) {
                error = "orvanto2: invalid argument '" + value + "' for '--format' (valid: markup, html)";
                return FALSE;
            }
            options.format = format;
        } else if (name == "--encoding") {
            CString value;
            if (!OptionValue(args, i, equals, value, error))
                return FALSE;
            if (!ParseEncodingChoice(static_cast<const char*>(value), options.encoding)) {
                error = "orvanto2: invalid argument '" + value + "' for '--encoding' (valid: " + kEncodingNames + ")";
                return FALSE;
            }
        } else {
            error = "orvanto2: unrecognized option '" + arg + "'";
            return FALSE;
        }
    }
    return TRUE;
}

CString CommandLineHelp()
{
    return CString(kCommandLineUsage) +
           "\n"
           "Shows the markup of FILE in the view and lays it out again whenever FILE changes;\n"
           "with FILE \"-\", reads standard input once; without FILE, shows the demonstration.\n"
           "\n"
           "      --encoding=NAME  the character encoding of FILE's bytes: " +
           kEncodingNames +
           ";\n"
           "                       auto (the default) takes UTF-8 for bytes that start with a\n"
           "                       byte order mark or are valid UTF-8 (plain ASCII too);\n"
           "                       for HTML a <meta> charset in the first 1024 bytes first\n"
           "      --format=NAME    read FILE as markup or html; by default a name ending in\n"
           "                       .html or .htm is HTML, shown as browsers show it\n"
           "      --help           display this help and exit\n"
           "      --version        output version information and exit\n";
}

CString VersionText()
{
    const char* name = FindVersionString("InternalName");
    const char* version = FindVersionString("FileVersion");
    CString text = name ? name : "Orvanto2";
    text += ' ';
    // The resource writes "1, 0, 0, 1".
    for (const char* at = version ? version : ""; *at; ++at) {
        if (*at == ',')
            text += '.';
        else if (*at != ' ')
            text += *at;
    }
    return text;
}
