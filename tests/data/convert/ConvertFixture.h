#pragma once
// A program folder with a home folder of its own (where the data folder goes), the system
// database, a reader of prepared decoded files, and the conversion driven through the dialog as a
// person drives it.
#include "fixtures/ConnectionFixture.h"
#include "fixtures/OldFormatFixture.h"
#include "fixtures/SchemaShape.h"

#include "data/SystemDatabase.h"
#include "data/WorkingFolders.h"
#include "data/frmConvert.h"

#include <QDir>
#include <QRadioButton>
#include <QPushButton>

namespace ks::test {

inline QStringList Rows(db::Database& d, const QString& sql)
{
    QStringList out;
    db::Recordset rs = d.OpenRecordset(sql, db::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList row;
        for (int i = 0; i < rs.FieldCount(); ++i)
            row << (rs.Value(i).isNull() ? QStringLiteral("<null>") : rs.Value(i).toString());
        out << row.join(QLatin1Char('|'));
    }
    return out;
}

inline QString One(db::Database& d, const QString& sql)
{
    const QStringList r = Rows(d, sql);
    return r.isEmpty() ? QStringLiteral("<none>") : r.first();
}

enum Target { DataFolder = 0, InPlace = 1 };

class ConvertTest : public ConnectionTest {
protected:
    void SetUp() override
    {
        ConnectionTest::SetUp();
        savedHome_ = qgetenv("HOME");
        userHome_ = homeFile(QStringLiteral("user"));
        QDir().mkpath(userHome_);
        qputenv("HOME", userHome_.toUtf8());
        QDir().mkpath(teams());
        writeFile(homeFile(QStringLiteral("Country.txt")), "\"USA\",\"United States\"\n");
        writeFile(homeFile(QStringLiteral("States.txt")), "\"AL\",\"Alabama\"\n");
        ASSERT_TRUE(OpenSystemDatabase());
        gRestoredInPlace = false;
        SetOldFileReader(&reader);
    }
    void TearDown() override
    {
        SetOldFileReader(nullptr);
        gRestoredInPlace = false;
        qputenv("HOME", savedHome_);
        ConnectionTest::TearDown();
    }

    QString teams() const { return homeFile(QStringLiteral("Teams")); }
    QString dataFolder() const { return userHome_ + QStringLiteral("/KSRN3Data"); }

    // A decoded file of LAYOUT (made once and copied), TWEAK run on it first when given.
    QString decodedFile(OldLayout layout, const std::function<void(db::Database&)>& tweak = {})
    {
        const QString copy = homeFile(QStringLiteral("decoded%1.mdb").arg(++decodedCount_));
        EXPECT_TRUE(CopyTemplate(DecodedTemplate(layout), copy));
        if (tweak) {
            db::Database d = db::DBEngine().OpenDatabase(copy, true);
            tweak(d);
            d.Close();
        }
        return copy;
    }

    // An old file NAME in the Teams folder, decoded as LAYOUT.
    QString oldFile(OldLayout layout, const QString& name = QStringLiteral("Boys 2004.mdb"),
                    const std::function<void(db::Database&)>& tweak = {})
    {
        const QString path = teams() + QLatin1Char('/') + name;
        MakeOldFile(reader, path, decodedFile(layout, tweak));
        return path;
    }

    // Opens PATH as File > Open does, choosing TARGET in the conversion dialog and pressing
    // Convert, then Close (or Cancel when it did not convert).
    bool openConverting(const QString& path, Target target)
    {
        host.queueModal([this, target](QDialog& d) {
            auto& form = dynamic_cast<frmConvert&>(d);
            shown = FormState(form);
            form.optConvert[target]->click();
            form.cmdSave[0]->click();
            afterConvert = FormState(form);
            if (form.cmdSave[1]->isVisible())
                form.cmdSave[1]->click();
        });
        return open(path);
    }

    struct FormState {
        FormState() = default;
        explicit FormState(frmConvert& f)
            : info(f.pnlInfo->text()), name(f.lblDBName->text()), dataFolderEnabled(f.optConvert[0]->isEnabled()),
              inPlaceChecked(f.optConvert[1]->isChecked()), convertVisible(f.cmdSave[0]->isVisible()),
              closeVisible(f.cmdSave[1]->isVisible()), closeText(f.cmdSave[1]->text()), canceled(f.Canceled)
        {}
        QString info, name;
        bool dataFolderEnabled = false, inPlaceChecked = false, convertVisible = false, closeVisible = false;
        QString closeText;
        bool canceled = true;
    };

    // The files of FOLDER (names), sorted.
    static QStringList FilesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    FixtureReader reader;
    FormState shown, afterConvert;

private:
    QByteArray savedHome_;
    QString userHome_;
    int decodedCount_ = 0;
};

} // namespace ks::test
