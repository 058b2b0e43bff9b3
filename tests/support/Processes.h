#pragma once
// The processes of the machine as /proc shows them at one moment. Processes end while they are
// read: one that is gone half-way is left out, and nothing here throws for it.

#include <string>
#include <vector>

struct ProcessEntry {
    // The arguments, each ended by a zero byte; empty for a zombie.
    std::string commandLine;
    // R, S, Z, ...
    char state = '?';
    std::string parent;
};

std::vector<ProcessEntry> ListProcesses();
