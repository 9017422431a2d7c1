#pragma once
// Run-time failures the program classifies by number (the numbers callers and the error handler test).
#include <QString>
#include <stdexcept>

namespace ks {

enum ErrorNumber : int {
    errInvalidProcedureCall = 5,
    errOverflow = 6,
    errOutOfMemory = 7,
    errSubscriptOutOfRange = 9,
    errTypeMismatch = 13,
    errBadFileName = 52,
    errFileNotFound = 53,
    errFileAlreadyOpen = 55,
    errFileExists = 58,
    errDiskFull = 61,
    errPermissionDenied = 70,
    errDiskNotReady = 71,
    errPathFileAccess = 75,
    errPathNotFound = 76,
    errInvalidUseOfNull = 94,
};

class Error : public std::runtime_error {
public:
    Error(int number, const QString& description)
        : std::runtime_error(description.toStdString()), number_(number), description_(description)
    {}
    int number() const { return number_; }
    const QString& description() const { return description_; }

    // The standard description of a classified number ("Overflow", "File not found", ...).
    static QString standardDescription(int number);
    static Error fromNumber(int number) { return Error(number, standardDescription(number)); }

private:
    int number_;
    QString description_;
};

} // namespace ks
