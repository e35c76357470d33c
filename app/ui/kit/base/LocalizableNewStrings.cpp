/*
 * Holds a fixed list of English interface texts and can pass each of them through the string
 * table's lookup. The list is created on first use and shared from then on, and the lookup walks
 * it in order. An entry serves both as the English wording and as the key of its translation, so
 * the two cannot be changed apart.
 */
#include "app/ui/kit/base/LocalizableNewStrings.h"

#include "app/platform/StringTable.h"

namespace kuldar {

void LocalizableNewStrings::implementLocalizableNewStrings() const {
    // The cast to void marks the dropped result as intended; the loop is run for the lookups
    // alone.
    for (const QString& text : catalogue()) (void)localized(text);
}

// Hands out a reference to the one list, which lives until the program ends, so callers may keep
// it without copying.
const QStringList& LocalizableNewStrings::catalogue() {
    // String tables are keyed by the exact English text, so asterisks, bullets, "\n" and the "%@"
    // placeholder are all part of the key. Changing a single character here, such as turning
    // "Name*" into "Name", asks for a different entry, and the language files have to change along
    // with it.
    static const QStringList texts = {
        QStringLiteral("This class has been archived by your teacher. Check with your teacher to see if this class is supposed to be archived."),
        QStringLiteral("Name*"),
        QStringLiteral("Initial*"),
        QStringLiteral("Let's Code!"),
        QStringLiteral("Hello, %@!"),
        QStringLiteral("Programs Shared by My Teacher"),
        QStringLiteral("Programs Shared by My Classmates"),
        QStringLiteral("Share with my classmates"),
        QStringLiteral("Share with my teacher"),
        QStringLiteral("Your teacher hasn't assigned any activities yet."),
        QStringLiteral("Your classmates haven't shared any programs yet."),
        QStringLiteral("Your teacher hasn't shared any programs yet."),
        QStringLiteral("Class Management"),
        QStringLiteral("Class Assignments"),
        QStringLiteral("Classes and Students"),
        QStringLiteral("Classes and students can only be managed on the Kuldar Quev website. Would you like to leave the app to manage your classes?"),
        QStringLiteral("Connected Robot: %@"),
        QStringLiteral("Disconnect"),
        QStringLiteral("Turn Off Your Robot"),
        QStringLiteral("Create Your Teacher Account"),
        QStringLiteral("Last Name*"),
        QStringLiteral("Username*"),
        QStringLiteral("Your School Email*"),
        QStringLiteral("Password*"),
        QStringLiteral("Confirm Password*"),
        QStringLiteral("Kuldar Quev Consent"),
        QStringLiteral("Privacy Policy and Quev Privacy Policy"),
        QStringLiteral("• I confirm that proper consent has been obtained for my students to use the Kuldar software.\n• I confirm that I am authorized by my school to create accounts on behalf of my students."),
        QStringLiteral("Your Signature*"),
        QStringLiteral("By signing your name, you confirm that you agree to our Terms of Use, Privacy Policy, and Quev Privacy Policy. You also confirm that you have been authorized by your school to allow students to use Kuldar software and are authorized to create accounts on their behalf."),
        QStringLiteral("Connection"),
        QStringLiteral("Messages"),
        QStringLiteral("The specified URL is not valid."),
        QStringLiteral("3D Robot Models"),
        QStringLiteral("Which Option Should I Choose?"),
        QStringLiteral("You must be online to enter a class code. Please check your internet connection and try again."),
        QStringLiteral("Children"),
        QStringLiteral("Child accounts and permissions can only be managed on the Kuldar Quev website. Would you like to leave the app to manage these settings?"),
    };
    return texts;
}

}  // namespace kuldar
