#pragma once
// A fresh program folder for each test: KESTRUN_HOME points at a new temporary folder that is
// removed after the test.
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace ks::test {

class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The test's program folder, and a path inside it.
    QString home() const { return home_->path(); }
    QString homeFile(const QString& rel) const { return home_->path() + QLatin1Char('/') + rel; }

    // Writes TEXT (UTF-8) to PATH, making its folders.
    static void writeFile(const QString& path, const QByteArray& text);
    static QByteArray readFile(const QString& path);

    // Copies REL of the program's shipped files into the program folder, writable.
    void ship(const QString& rel) const;

    // A file of the shipped test fixtures (tests/fixtures).
    static QString dataFile(const QString& rel);

private:
    std::unique_ptr<QTemporaryDir> home_;
    QByteArray savedHome_;
};

} // namespace ks::test
