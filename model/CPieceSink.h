#pragma once

class CTextRun;

// Takes the reader's pieces one at a time, in reading order, and owns each one it is given.
class CPieceSink {
public:
    virtual ~CPieceSink() = default;
    virtual void AddPiece(CTextRun* piece) = 0;

protected:
    CPieceSink() = default;
    CPieceSink(const CPieceSink&) = default;
    CPieceSink& operator=(const CPieceSink&) = default;
};
