#pragma once

#include "TNoxDsgEdit.h"

/// Designer edit with an input mask. Text that does not satisfy the mask when
/// the user leaves or confirms the field is cleared and, with ShowError,
/// reported with "Falsche Eingabe!".
class TNoxDsgMaskEdit : public TNoxDsgEdit
{
    Q_OBJECT

public:
    explicit TNoxDsgMaskEdit(QWidget *parent = nullptr);

    bool ShowError() const { return FShowError; }
    void SetShowError(bool value) { FShowError = value; }
    QString EditMask() const { return inputMask(); }
    void SetEditMask(const QString &mask) { setInputMask(mask); }

    /// Tests the text against the mask; on failure empties the field, reports
    /// it when ShowError is set and returns false.
    bool ValidateEdit();

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool FShowError = true;
};
