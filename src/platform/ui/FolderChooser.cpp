/*
 * Provides a folder box, a line edit with a browse button, and a combo box of mounted volumes. The
 * folder lives in the edit's text and is normalised to forward slashes when read or set. The
 * volume list is rebuilt on request and keeps each root path as item data, by which a drive is
 * found again.
 */
#include "platform/ui/FolderChooser.h"

#include "platform/sys/SystemInfo.h"
#include "platform/ui/Host.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStorageInfo>
#include <QToolButton>

namespace ks::ui {

FolderChooser::FolderChooser(QWidget* parent, const QString& name) : QWidget(parent)
{
    if (!name.isEmpty())
        setObjectName(name);
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    edit_ = new QLineEdit(this);
    button_ = new QToolButton(this);
    button_->setText(QStringLiteral("..."));
    lay->addWidget(edit_, 1);
    lay->addWidget(button_);
    connect(button_, &QToolButton::clicked, this, &FolderChooser::browse);
    // Typing reports Change when editing ends, not at each key.
    connect(edit_, &QLineEdit::editingFinished, this, [this] { emit Change(folder()); });
}

QString FolderChooser::folder() const
{
    return QDir::fromNativeSeparators(edit_->text().trimmed());
}

void FolderChooser::setFolder(const QString& folder)
{
    edit_->setText(QDir::fromNativeSeparators(folder));
    // Setting the text by code does not raise editingFinished, so Change is emitted here.
    emit Change(this->folder());
}

bool FolderChooser::isWritable() const
{
    return sys::DiskReady(folder());
}

bool FolderChooser::browse()
{
    const auto chosen = host().chooseFolder(title_, folder(), this);
    // Without a chosen folder the text stays and no Change is raised.
    if (!chosen)
        return false;
    setFolder(*chosen);
    return true;
}

DriveChooser::DriveChooser(QWidget* parent, const QString& name) : QComboBox(parent)
{
    if (!name.isEmpty())
        setObjectName(name);
    refresh();
}

void DriveChooser::refresh()
{
    // Read before clear() drops the selection, then selected again at the end if its volume is
    // still listed.
    const QString keep = drive();
    clear();
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
        if (!s.isValid() || !s.isReady())
            continue;
        const QString root = s.rootPath();
        addItem(s.displayName() == root ? root : QStringLiteral("%1 (%2)").arg(root, s.displayName()), root);
    }
    if (!keep.isEmpty())
        setDrive(keep);
}

void DriveChooser::setDrive(const QString& path)
{
    // The file system that holds PATH.
    const QString root = QStorageInfo(path).rootPath();
    // Matched by root path: a folder below "/media/usb" selects the volume mounted there. If that
    // root is not listed, the selection stays.
    const int i = findData(root);
    if (i >= 0)
        setCurrentIndex(i);
}

} // namespace ks::ui
