// montarra-cli crc FILE: the CRC16 of a file's bytes.

#include "CliCommand.h"

#include "kit/core/ShowPath.h"
#include "show/Crc16.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace {

// Feeds the file in blocks of 64 KiB to one running CRC and prints the result in hex, padded to
// four digits.
int RunCrc(const std::vector<std::string>& args) {
    if (args.size() != 1)
        return cli::UsageError("crc");
    std::ifstream in;
    if (kit::IsRegularFile(args[0])) // a FIFO would wait for a writer
        in.open(args[0], std::ios::binary);
    if (!in.is_open()) {
        cli::PrintError("cannot open " + args[0]);
        return cli::kExitFailed;
    }
    show::CRC16 crc;
    char buffer[65536];
    // The last block usually comes up short and makes read() fail, so gcount() decides whether
    // bytes are left to add: 70000 bytes arrive as 65536 and then 4464.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        crc.Add(buffer, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        cli::PrintError("cannot read " + args[0]);
        return cli::kExitFailed;
    }
    std::printf("0x%04x\n", crc.Value());
    return cli::kExitOk;
}

const cli::CliCommandRegistration kCrc({"crc", "FILE", RunCrc});

} // namespace
