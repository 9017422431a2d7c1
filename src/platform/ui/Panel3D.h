#pragma once
// 3-D panels: a raised or inset bevel with a caption, and a flood bar filled 0 to 100 percent;
// the progress panel adds a Cancel button whose press sets a flag the running work tests.
#include <QFrame>
#include <functional>

class QPushButton;

namespace ks::ui {

class Panel3D : public QFrame {
    Q_OBJECT
public:
    enum Bevel { Raised, Inset, None };
    explicit Panel3D(QWidget* parent = nullptr, const QString& name = QString());

    void setCaption(const QString& caption);
    QString caption() const { return caption_; }
    void setAlignment(Qt::Alignment a);
    void setBevel(Bevel bevel);
    // 0..100; -1 shows no flood bar.
    void setFloodPercent(int percent);
    int floodPercent() const { return flood_; }
    void setFloodShowPercent(bool on);
    void setFloodColor(const QColor& color);

signals:
    // The flood bar moved: the moment a person sees the work go on.
    void floodChanged(int percent);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString caption_;
    Qt::Alignment align_ = Qt::AlignCenter;
    int flood_ = -1;
    bool showPct_ = false;
    QColor floodColor_{0, 0, 160};
};

class ProgressPanel : public QWidget {
    Q_OBJECT
public:
    explicit ProgressPanel(QWidget* parent = nullptr, const QString& name = QString(), bool withCancel = false);
    Panel3D* panel() const { return panel_; }
    QPushButton* cancelButton() const { return cancel_; }
    void setCaption(const QString& c) { panel_->setCaption(c); }
    void setFloodPercent(int p) { panel_->setFloodPercent(p); }
    // Set by the Cancel button (or the program); the running loader tests it after each row.
    bool cancelRequested() const { return cancelRequested_; }
    void setCancelRequested(bool on) { cancelRequested_ = on; }
    // Asks before the flag is set (the program's "Cancel this report?"); return false to go on.
    std::function<bool()> confirmCancel;

signals:
    void Cancelled();

private:
    Panel3D* panel_;
    QPushButton* cancel_ = nullptr;
    bool cancelRequested_ = false;
};

} // namespace ks::ui
