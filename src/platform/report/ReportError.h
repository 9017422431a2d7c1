#pragma once
// A failure of the report runtime: an unreadable template, a template error, or a data error.
// The runner shows "Error: " followed by the description.
#include <QString>
#include <stdexcept>

namespace ks::report {

class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& description) : std::runtime_error(description.toStdString()), description_(description) {}
    const QString& description() const { return description_; }

private:
    QString description_;
};

} // namespace ks::report
