/*
 * Points KESTRUN_HOME at a temporary folder for the length of a test, then puts back the value
 * saved in SetUp. The variable belongs to the whole process, so derived fixtures that override
 * SetUp or TearDown must still call these.
 */
#include "common/TestHome.h"

#include "platform/sys/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ks::test {

void ProgramFolderTest::SetUp()
{
    savedHome_ = qgetenv("KESTRUN_HOME");
    home_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(home_->isValid());
    qputenv("KESTRUN_HOME", home_->path().toUtf8());
    sys::ResetProgramFolderCache();
}

void ProgramFolderTest::TearDown()
{
    home_.reset();
    qputenv("KESTRUN_HOME", savedHome_);
    sys::ResetProgramFolderCache();
}

void ProgramFolderTest::writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
    f.write(text);
}

void ProgramFolderTest::ship(const QString& rel) const
{
    const QString to = homeFile(rel);
    QDir().mkpath(QFileInfo(to).absolutePath());
    // QFile::copy does not overwrite, so a second ship() of the same file needs the earlier copy
    // gone.
    QFile::remove(to);
    ASSERT_TRUE(QFile::copy(sys::ResourceFolder() + QLatin1Char('/') + rel, to)) << rel.toStdString();
    // The copy takes over the source's permissions, which may be read-only.
    QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QByteArray ProgramFolderTest::readFile(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads the same as an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString ProgramFolderTest::dataFile(const QString& rel)
{
    return QStringLiteral(KESTRUN_TEST_DATA) + QLatin1Char('/') + rel;
}

} // namespace ks::test
