#pragma once
// The folder chooser, in place of the old drive list and folder list pair: a folder box with a
// Browse button (through the host), whose write test stands in for the drive's "not ready" test;
// and a list of the mounted file systems for the windows that let a person pick a "drive".
#include <QComboBox>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace ks::ui {

class FolderChooser : public QWidget {
    Q_OBJECT
public:
    explicit FolderChooser(QWidget* parent = nullptr, const QString& name = QString());
    QString folder() const;
    void setFolder(const QString& folder);
    // Whether files can be written in the chosen folder.
    bool isWritable() const;
    void setDialogTitle(const QString& title) { title_ = title; }
    QLineEdit* editor() const { return edit_; }

public slots:
    // Opens the host's folder dialog; false when the person cancelled.
    bool browse();

signals:
    void Change(const QString& folder);

private:
    QLineEdit* edit_;
    QToolButton* button_;
    QString title_;
};

class DriveChooser : public QComboBox {
    Q_OBJECT
public:
    explicit DriveChooser(QWidget* parent = nullptr, const QString& name = QString());
    void refresh();
    // The root of the chosen file system.
    QString drive() const { return currentData().toString(); }
    void setDrive(const QString& path);
};

} // namespace ks::ui
