#pragma once
// Test double for the desktop shell: records what it was asked to open and
// reports success.

#include "viewer/common/shell/ShellPlatform.h"

#include <string>
#include <vector>

namespace testing_support {

class RecordingShell final : public common::ShellPlatform {
public:
    int OpenTarget(const std::string& target) override {
        opened.push_back(target);
        return common::shellcode::kOpened;
    }
    int StartProgram(const std::string&, const std::string&, const std::string&) override {
        return common::shellcode::kStarted;
    }
    std::vector<std::string> opened;
};

} // namespace testing_support
