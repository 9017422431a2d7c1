#pragma once
// What a report form hands the shared report services: the values of its filters, read from its
// controls before a service runs (a filter the form lacks stays empty, and each service does what
// it does for a form without it), and where a long step reports its progress. The services touch
// no control; reportkit/ReportFormBinding.h reads a form's controls into these.
#include <QString>
#include <array>
#include <optional>

namespace ks {

// A combo's choice: its row (0 the blank row), that row's text, the value (code or key) and the
// text it shows.
struct ReportChoice {
    int listIndex = 0;
    QString row;
    QString value;
    QString text;
};

struct ReportFilterValues {
    std::optional<ReportChoice> team;                  // CSCboTeam(0): a blank row, then code;name per team
    std::array<std::optional<ReportChoice>, 3> groups; // group, subgroup, school year
    std::optional<ReportChoice> division;              // age divisions (key) or event divisions
    std::array<std::optional<QString>, 2> ages;        // low and high age as typed
    std::optional<bool> inactive;                      // include inactive athletes
    std::optional<int> sex;                            // 0 male, 1 female, (2 mixed), 3 both
};

// Progress of a service's long step: the flood percentage and the status text.
class ReportProgress {
public:
    virtual void flood(int percent) = 0;
    virtual void status(const QString& text) = 0;

protected:
    ~ReportProgress() = default;
};

} // namespace ks
