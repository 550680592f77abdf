#pragma once
// The chart-of-accounts rules service for one state and one exercise, held as
// std::shared_ptr<IPCASP> for the whole run.

#include <QString>

class IPCASP {
public:
    virtual ~IPCASP() = default;
    // Whether the exercise uses the new revenue-code scheme: false before 2018
    // and for "TO" in 2018, true otherwise.
    virtual bool GetNovoEmentarioReceita() const = 0;
};
