// montarra-cli show-read / show-write: settings files as the programs read and write them.

#include "CliCommand.h"

#include "kit/core/Ascii.h"
#include "kit/core/ShowPath.h"
#include "kit/core/Version.h"
#include "show/CShowParam.h"

#include <cstdio>
#include <iostream>

namespace {

// Takes one path and --yes in either order; a second path or an unknown argument that starts with
// a dash is a usage error, while a lone "-" still counts as a path. Nothing reaches standard
// output until the file has been read, so a failed read leaves a script with no partial record.
int RunShowRead(const std::vector<std::string>& args) {
    bool yes = false;
    std::string path;
    for (const std::string& arg : args) {
        if (arg == "--yes")
            yes = true;
        else if (path.empty() && !(arg.size() > 1 && arg[0] == '-'))
            path = arg;
        else
            return cli::UsageError("show-read");
    }
    if (path.empty())
        return cli::UsageError("show-read");
    cli::ConsoleMessages answer(yes);
    show::CShowParam param;
    if (!param.ReadFile(path, answer)) {
        cli::PrintError("cannot read " + path);
        return cli::kExitFailed;
    }
    // Three keys are answered from their own fields and not through RecordValue: CRC shows the
    // checksum stored in the file, IMAGEINFO the source, and OPT2 only whether it is set.
    for (const std::string& key : show::CShowParam::RecordKeys()) {
        std::string value;
        if (key == "CRC")
            value = std::to_string(param.storedChecksum);
        else if (key == "IMAGEINFO")
            value = param.imageInfo;
        else if (key == "OPT2")
            value = param.opt2.empty() ? "" : "<set>"; // the password itself is never shown
        else
            value = param.RecordValue(key);
        std::printf("%s=%s\n", key.c_str(), value.c_str());
    }
    std::printf("Fileversion=%s\n", param.fileVersion.c_str());
    std::printf("loaded=%d\n", param.loaded ? 1 : 0);
    std::printf("stored_crc=%u\n", static_cast<unsigned>(param.storedChecksum));
    std::printf("computed_crc=%u\n", static_cast<unsigned>(param.computedChecksum));
    std::printf("damaged=%d\n", param.IsDamaged() ? 1 : 0);
    // The suite's own settings after OPT2, where they differ from the
    // defaults: a show made on Windows reads exactly as it always did.
    const show::CShowParam defaults;
    for (const std::string& key : show::CShowParam::TrailingKeys())
        if (param.RecordValue(key) != defaults.RecordValue(key))
            std::printf("%s=%s\n", key.c_str(), param.RecordValue(key).c_str());
    return cli::kExitOk;
}

// Builds a record from the defaults and the given pairs. A file already at the path is not read
// first, so keys left out get their default values. The write comes after the last pair is
// accepted; one bad argument therefore ends the command before the target is touched.
int RunShowWrite(const std::vector<std::string>& args) {
    if (args.empty())
        return cli::UsageError("show-write");
    const std::string path = args[0];
    show::CShowParam param;
    param.SetDefaults();
    for (std::size_t i = 1; i < args.size(); ++i) {
        // Splits at the first equals sign, so a value may contain more of them: "key=a=b" gives
        // KEY and "a=b". Without one, substr takes the whole argument as the key and the test
        // below refuses it.
        const std::size_t eq = args[i].find('=');
        const std::string key = kit::AsciiUpper(args[i].substr(0, eq));
        std::string value = eq == std::string::npos ? std::string() : args[i].substr(eq + 1);
        if (eq == std::string::npos || key == "CRC") {
            cli::PrintError("not a settable KEY=VALUE: " + args[i]);
            return cli::kExitUsage;
        }
        // A relative source means what it means to the player: relative to
        // the show file's folder, wherever the command was started.
        if (key == "IMAGEINFO" && !kit::IsAbsolutePath(value))
            value = kit::JoinPath(kit::FolderOf(kit::AbsoluteFromCurrent(path)),
                                  kit::ToNativePath(value));
        // The password goes straight into its field, the same one RunShowRead looks at, and skips
        // SetRecordValue.
        if (key == "OPT2") {
            param.opt2 = value;
            continue;
        }
        if (!param.SetRecordValue(key, value, true)) {
            cli::PrintError("unknown key or not a number: " + args[i]);
            return cli::kExitUsage;
        }
    }
    // Assigned after the loop, so the version written is this program's whatever the pairs said.
    param.fileVersion = kit::kVersionCode;
    std::string error;
    if (!param.WriteFile(path, &error)) {
        cli::PrintError(error);
        return cli::kExitFailed;
    }
    return cli::kExitOk;
}

const cli::CliCommandRegistration kShowRead({"show-read", "[--yes] FILE", RunShowRead});
const cli::CliCommandRegistration kShowWrite({"show-write", "FILE [KEY=VALUE ...]", RunShowWrite});

} // namespace
