#pragma once
// Message texts by number. The two programs number some texts differently, so
// each has a table of its own.

#include <string>

namespace kit {

enum class Program { Glimmora, Montarra };

class StringTable {
public:
    explicit StringTable(Program program) : program_(program) {}
    Program program() const { return program_; }
    /// The text of string `id`; empty when this program has no such string.
    std::string Text(int id) const;

private:
    Program program_;
};

} // namespace kit
