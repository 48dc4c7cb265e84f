#pragma once
// The out-of-money warning of the home screen ("has_mail_out_of_money"):
// shop and/or free chips, or cancel, by the waiting free chips and the
// payment channels 0, 2, 3 and 4; with neither, no dialog.

class DialogUtil;

class OutOfMoneyDialog {
public:
    // The dialog shown, or null when there is nothing to offer.
    static DialogUtil* show();
    // The shop button's action: the behaviour event, then the top-up popup.
    static void openShop();
};
