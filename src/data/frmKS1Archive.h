#pragma once
// "Archiving KSII Database": secures a database of the version-1 layout before it is converted: a
// copy in the folder Version12 beside it and an archive KSRNBkup-<name>.zip with the backup marker.
// It runs by itself when shown and closes itself; the caller reads NoBackup and OldVersion.
#include "platform/ui/FormBase.h"

#include <array>

class QLabel;
class QProgressBar;

namespace ks {

class frmKS1Archive : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmKS1Archive(QWidget* parent = nullptr);

    bool NoBackup = false; // out: the archive was not made
    QString OldVersion;    // out: the copy in Version12

    QLabel* SSPanel1 = nullptr;
    std::array<QProgressBar*, 2> dynastat1{};

    void ArchiveKSII();
    // Copies gDbPath into FOLDER/Version12 unless a file of that name is there already.
    void Move12Database(const QString& folder, const QString& file);

protected:
    void LoadFormStrings() override;
    void showEvent(QShowEvent* event) override;

private:
    bool ran_ = false;
};

} // namespace ks
