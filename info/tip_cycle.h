#pragma once

#include <QString>

// The tip counter: 0 before the first tip of the run, then 1 to 10 round and round.
class TipCycle {
public:
    static constexpr int kCount = 10;

    int current() const { return m_counter; }
    int next() { return m_counter = m_counter >= kCount ? 1 : m_counter + 1; }
    int previous() { return m_counter = m_counter <= 1 ? kCount : m_counter - 1; }

private:
    int m_counter = 0;
};

// Tip number `number` from section "SOVETY" of the tips file; a missing file, section or key
// gives an empty tip.
QString readTip(const QString& tipsFile, int number);
