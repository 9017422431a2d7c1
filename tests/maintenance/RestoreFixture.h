#pragma once
// A team database open in a fresh program folder, archives of it made as the program makes them
// or by hand (any member names, any comment), and the restore dialog driven as a person drives it.
#include "fixtures/ConnectionFixture.h"

#include "common/Drive.h"
#include "data/BackupArchive.h"
#include "data/frmDirectories.h"
#include "maintenance/BackupSource.h"
#include "maintenance/frmRestore.h"
#include "platform/db/Types.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <zip.h>

namespace ks::test {

class RestoreTest : public ConnectionTest {
protected:
    void SetUp() override
    {
        ConnectionTest::SetUp();
        team = makeTeam();
        ASSERT_TRUE(open(team));
        archives = homeFile(QStringLiteral("archives"));
        ASSERT_TRUE(QDir().mkpath(archives));
    }

    static QByteArray sha(const QString& path) { return QCryptographicHash::hash(readFile(path), QCryptographicHash::Sha256); }

    // A backup of the open database as the backup makes one (the database closed for it and
    // opened again); the SHA-256 of what it holds.
    QByteArray backUp(const QString& zip)
    {
        const QString path = gDbPath;
        CloseGlobalRecordsets();
        gDbOpen = false;
        const QByteArray hash = sha(path);
        EXPECT_TRUE(WriteCheckedBackup(zip, path, MemberOrder::MarkerBeforeLog, QStringLiteral("Before the meet")).ok());
        EXPECT_TRUE(open(path));
        return hash;
    }

    // An archive written member by member: names as given, COMMENT as given.
    static void rawZip(const QString& file, const QList<QPair<QByteArray, QByteArray>>& members, const QByteArray& comment)
    {
        int err = 0;
        QFile::remove(file);
        zip_t* za = zip_open(QFile::encodeName(file).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        ASSERT_NE(za, nullptr);
        for (const auto& m : members) {
            zip_source_t* src = zip_source_buffer(za, m.second.constData(), zip_uint64_t(m.second.size()), 0);
            ASSERT_GE(zip_file_add(za, m.first.constData(), src, ZIP_FL_ENC_RAW), 0) << m.first.constData();
        }
        zip_set_archive_comment(za, comment.constData(), zip_uint16_t(comment.size()));
        ASSERT_EQ(zip_close(za), 0);
    }

    // The marker line of a program with CODE.
    static QByteArray marker(const QString& code = QStringLiteral("WIN-KSRN"))
    {
        QByteArray line = BuildBackupMarkerLine().toLatin1();
        line.replace(0, 8, code.toLatin1().leftJustified(8, ' '));
        return line + "\r\n";
    }

    // Shows the restore dialog on ZIP; DRIVE runs while it is open (nullptr: it closes by itself).
    int restore(const QString& zip, const std::function<void(frmRestore&)>& drive, int mode = 5)
    {
        host.queueFile(zip);
        if (drive)
            host.queueModal(QStringLiteral("frmRestore"), [drive](QDialog& d) { drive(dynamic_cast<frmRestore&>(d)); });
        frmRestore form;
        form.backup = mode;
        ui::ShowModal(form);
        return form.backup;
    }

    // Answers the folder chooser with FOLDER, as a person types it and presses OK.
    void chooseFolder(const QString& folder)
    {
        host.queueModal(QStringLiteral("frmResDB"), [folder](QDialog& d) {
            EXPECT_TRUE(typeInto(d, QStringLiteral("KSDir"), folder));
            EXPECT_TRUE(click(d, QStringLiteral("cmdOk")));
        });
    }

    // The names and hashes of the files of FOLDER (but the marker, the check's own working file).
    static QStringList snapshot(const QString& folder)
    {
        QStringList out;
        for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files, QDir::Name))
            if (f.fileName() != QLatin1String(kBackupMarkerFile))
                out << f.fileName() + QLatin1Char(' ') + QString::fromLatin1(sha(f.absoluteFilePath()).toHex());
        return out;
    }

    // What the open database's file holds, read with the database closed; it is opened again.
    QByteArray savedBytes()
    {
        const QString path = gDbPath;
        CloseGlobalRecordsets();
        gDbOpen = false;
        gDb.Close();
        const QByteArray bytes = readFile(path);
        EXPECT_TRUE(open(path));
        return bytes;
    }

    qint64 teams(const QString& path)
    {
        db::Database d = db::DBEngine().OpenDatabase(path, false, true, DatabaseConnect());
        db::Recordset rs = d.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM TEAM"), db::dbOpenSnapshot);
        const qint64 n = rs.Value(0).toInt64();
        rs.Close();
        d.Close();
        return n;
    }

    QString team;
    QString archives;
};

} // namespace ks::test
