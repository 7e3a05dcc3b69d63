// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace duruvu {

// Title of every question and notice.
inline const QString kAtencioTitle = QStringLiteral(" Atenció !");
// Title of the plain boxes that report file and drive errors.
inline const QString kAppTitle = QStringLiteral("Daredi z1.1");

enum class BoxIcon { None, Information, Exclamation };
enum class BoxAnswer { Yes, No };

// Every message box goes through here, so tests can script the answers and check the boxes.
class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;
    // A Yes/No question with the exclamation icon.
    virtual BoxAnswer ask(const QString& title, const QString& text, BoxAnswer defaultButton) = 0;
    // A box with one OK button.
    virtual void notify(const QString& title, const QString& text, BoxIcon icon) = 0;
};

// QMessageBox with Catalan button texts whatever the loaded translation.
class QtMessageBoxes final : public MessageBoxes {
  public:
    explicit QtMessageBoxes(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    BoxAnswer ask(const QString& title, const QString& text, BoxAnswer defaultButton) override;
    void notify(const QString& title, const QString& text, BoxIcon icon) override;

  private:
    QWidget* parent_;
};

enum class ChooserPurpose { Save, Open };

// The file chooser as the main window uses it: a full path, or nothing for a cancel.
class FileChooser {
  public:
    virtual ~FileChooser() = default;
    virtual std::optional<QString> choose(ChooserPurpose purpose) = 0;
};

}  // namespace duruvu
