#pragma once
// A fresh engine file per test, with helpers that build tables shaped like the program's.
#include "common/TestHome.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Workspace.h"

#include <gtest/gtest.h>

#include <functional>

namespace ks::db::test {

struct FieldSpec {
    QString name;
    int type;
    int size = 0;
    int attributes = 0;
    QString defaultValue = QString();
    bool allowZeroLength = false;
};

struct IndexSpec {
    QString name;
    QStringList fields; // "-Name" for descending
    bool primary = false;
    bool unique = false;
};

class DbTest : public ks::test::ProgramFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    QString dbPath(const QString& name = QStringLiteral("team.kdb")) const { return homeFile(name); }
    void makeTable(const QString& name, const std::vector<FieldSpec>& fields, const std::vector<IndexSpec>& indexes = {});
    // TEAM (an auto-increment key TEAM, primary, and NAME) with the rows Alpha and Beta.
    void makeTeams();
    Database& db() { return db_; }

    Workspace ws;
    Database db_;
};

// The error number FN throws (0 when it does not throw an engine or runtime error).
int ErrorOf(const std::function<void()>& fn);

} // namespace ks::db::test
