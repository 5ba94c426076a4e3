#pragma once
// Every fixed text the operations show, word for word (misspellings included: people and
// their notes know them so), with when it is shown and in which kind of box.

#include <QtGlobal>

// Each text is marked for translation (context "Ui"); a message box shows it translated.
namespace quarda::messages {

// The two password entries of an encryption differ. Error box, OK.
inline constexpr char kPasswordsDiffer[] =
    QT_TRANSLATE_NOOP("Ui", "The passwords you have entered do not match.\r\n\r\nPlease check them and try again.");
// An encryption was asked for with an empty password. Error box, OK.
inline constexpr char kNoEncryptPassword[] = QT_TRANSLATE_NOOP(
    "Ui", "You did not enter a password to encrypt the files with.\r\n\r\nPlease enter a password and try again.");
// The file to encrypt is not there (or is a folder). Error box, OK.
inline constexpr char kCannotEncrypt[] =
    QT_TRANSLATE_NOOP("Ui", "Sorry, the file you have selected can not be encrypted at this "
                            "time.\r\n\r\nPlease select another file and try again.");
// The file to encrypt is encrypted already. Question, Yes No Cancel. The doubled question mark
// is the program's own.
inline constexpr char kAlreadyEncrypted[] = QT_TRANSLATE_NOOP(
    "Ui",
    "The file you have selected has already been encrypted by Quarda.\r\n\r\nWould you like to add another layer of "
    "encryption to the file??");
// An encrypted file of the same name is in the way. Warning, Yes No Cancel.
inline constexpr char kEncryptedVersionExists[] = QT_TRANSLATE_NOOP(
    "Ui", "An encrypted version of this file already exists\r\n\r\nWould you like to replace the existing file?");
// The file could not be moved to its encrypted name. Error box, OK.
inline constexpr char kRenameFailed[] = QT_TRANSLATE_NOOP(
    "Ui", "The file you have selected could not be converted to a Quarda file.\r\n\r\nDetails: File Rename "
          "failed.\r\nPossible Cause: The file may be read-only or you do not have sufficient access to rename it.");
// A decryption was asked for with an empty password. Error box, OK.
inline constexpr char kNoDecryptPassword[] = QT_TRANSLATE_NOOP(
    "Ui",
    "Sorry, you can not decrypt a file with a null length password.\r\n\r\nPlease enter a password and try again.");
// The file to decrypt is not there (or is a folder). Error box, OK.
inline constexpr char kCannotDecrypt[] =
    QT_TRANSLATE_NOOP("Ui", "Sorry, the file you have selected can not be decrypted at this "
                            "time.\r\n\r\nPlease select another file and try again.");
// The password does not open the file. Question box with OK only.
inline constexpr char kWrongPassword[] =
    QT_TRANSLATE_NOOP("Ui", "The password you have entered will not decrypt this file.\r\n\r\nPlease enter the correct "
                            "password and try again.");
// The decrypted copy could not be made: the program ends at once. Error box, Abort. The
// sub-section names the step as the program has always named it in these texts, though no
// function of that name does the step here.
inline constexpr char kFatalDecryptCopy[] = QT_TRANSLATE_NOOP(
    "Ui", "Fatal error: Failure in Decryption module.\r\n\r\nAction: Termination to prevent corruption\r\nModule "
          "Sub-Section: DecryptView::imRemoveQuardaExtension()::Copy");
// The decrypted file could not take its name: the program ends at once. Error box, Abort.
inline constexpr char kFatalDecryptRename[] = QT_TRANSLATE_NOOP(
    "Ui", "Fatal error: Failure in Decryption module.\r\n\r\nAction: Termination to prevent corruption\r\nModule "
          "Sub-Section: DecryptView::imRemoveQuardaExtension()::Rename");
// Encrypt Clipboard found no text on the clipboard. Error box, OK.
inline constexpr char kNoEncryptableText[] = QT_TRANSLATE_NOOP(
    "Ui",
    "The contents does not contain any encryptable text!\r\n\r\nQuarda can only encrypt text on the clipboard - to "
    "encrypt other formats, save it to a file with the appropriate application and then use Quarda's \"Encrypt File\" "
    "option.");
// Decrypt Clipboard found no text on the clipboard (the second half is shared with the
// encrypting text on purpose). Error box, OK.
inline constexpr char kNoDecryptableText[] = QT_TRANSLATE_NOOP(
    "Ui",
    "The contents does not contain any decryptable text!\r\n\r\nQuarda can only encrypt text on the clipboard - to "
    "encrypt other formats, save it to a file with the appropriate application and then use Quarda's \"Encrypt File\" "
    "option.");
// Encrypt Clipboard was asked for with an empty password. Error box, OK.
inline constexpr char kNoClipboardPassword[] = QT_TRANSLATE_NOOP(
    "Ui", "You did not enter a password to encrypt the clipboard with.\r\n\r\nPlease enter a password and try again.");
// The clipboard text could not be encrypted. Plain message box.
inline constexpr char kEncryptionFailed[] = QT_TRANSLATE_NOOP("Ui", "Encryption Failed.");
// The 128-bit engine is not installed. Error box, OK. "availible" as the program spells it.
inline constexpr char kNo128BitEngine[] = QT_TRANSLATE_NOOP(
    "Ui", "Sorry, you do not have the 128-bit version of Quarda.\r\n\r\nThis feature is not availible for use.");
// The 25-bit engine is not installed, so nothing can be converted. Error box, OK.
inline constexpr char kNo25BitEngine[] =
    QT_TRANSLATE_NOOP("Ui", "One or more files required for the 25-bit export can not be found on your "
                            "system.\r\n\r\nPlease contact Lumenforge Support on "
                            "support@lumenforge.example");
// Only a 128-bit file can be converted to 25 bits. Error box, OK.
inline constexpr char kNotVersion2File[] = QT_TRANSLATE_NOOP(
    "Ui",
    "This file was not created by Quarda v2.0 or later.\r\n\r\nPlease decrypt the file, re-encrypt it and try again.");
// The working copy of a conversion could not be made: the program ends at once. Error box,
// Abort. The sub-section is the program's own name for the step, as for the decryption's.
inline constexpr char kFatalConvertCopy[] = QT_TRANSLATE_NOOP(
    "Ui", "Fatal error: Failure in Conversion module.\r\n\r\nAction: Termination to prevent corruption\r\nModule "
          "Sub-Section: ConvertModule::imRemoveQuardaExtension()::Copy");
// A conversion did not succeed; the file-name part of the path goes between the two halves, with
// nothing added (so the name runs into "Check"), and "occured" is the program's spelling. Error
// box, OK.
inline constexpr char kExportFailedStart[] = QT_TRANSLATE_NOOP("Ui", "An error occured while exporting ");
inline constexpr char kExportFailedEnd[] =
    QT_TRANSLATE_NOOP("Ui", "Check your access rights to the file and try again later.");

// The file-state check's answers: "The file " + name + one of these.
inline constexpr char kFileStatePrefix[] = QT_TRANSLATE_NOOP("Ui", "The file ");
inline constexpr char kFileStateEncrypted[] = QT_TRANSLATE_NOOP("Ui", " was encrypted by Quarda.");
inline constexpr char kFileStateNotEncrypted[] = QT_TRANSLATE_NOOP("Ui", " was NOT encrypted by Quarda.");

// Refusals that keep the unencrypted contents from staying behind under a name the user does not
// look at (error, OK).
inline constexpr char kHasOtherNames[] =
    QT_TRANSLATE_NOOP("Ui",
                      "The file you have selected has other names (hard links), and they would keep its unencrypted "
                      "contents.\r\n\r\nPlease make a copy of the file, select the copy and try again.");
inline constexpr char kIsSymbolicLink[] = QT_TRANSLATE_NOOP(
    "Ui",
    "The file you have selected is a symbolic link, and the file it points to would be left as it was.\r\n\r\nPlease "
    "select the file it points to and try again.");
// A file written to while it was encrypted (error, OK): the quoted name goes between the halves.
inline constexpr char kChangedStart[] = QT_TRANSLATE_NOOP("Ui", "The file \"");
inline constexpr char kChangedEnd[] =
    QT_TRANSLATE_NOOP("Ui", "\" changed while it was encrypted, so it was left as it was.\r\n\r\nPlease try "
                            "again when no other program is writing to it.");
inline constexpr char kChangedWhileDecryptedEnd[] = QT_TRANSLATE_NOOP(
    "Ui", "\" changed while it was decrypted, so it was left as it was.\r\n\r\nPlease try again when no other program "
          "is writing to it.");
// Another program saved a new file under the name while it was worked on (error, OK): the
// quoted name goes between kChangedStart and this.
inline constexpr char kReplacedEnd[] =
    QT_TRANSLATE_NOOP("Ui", "\" was replaced by a new version while it was worked on; the new version was "
                            "left as it is.\r\n\r\nPlease try again when no other program is saving it.");
// Another operation of ours is at work on the same file (error, OK).
inline constexpr char kBeingWorkedOn[] =
    QT_TRANSLATE_NOOP("Ui", "The file you have selected is being encrypted or decrypted by Quarda at "
                            "this moment.\r\n\r\nPlease try again when that has finished.");
// What the system answered when a file could not be written (error, OK): the quoted name goes
// between, the system's own words after.
inline constexpr char kCannotWriteStart[] = QT_TRANSLATE_NOOP("Ui", "Cannot write the new version of \"");
inline constexpr char kCannotWriteMiddle[] = QT_TRANSLATE_NOOP("Ui", "\": ");

inline constexpr char kTahomaMissing[] =
    QT_TRANSLATE_NOOP("Ui", "The font \"Tahoma\" could not be located on your system.\r\n\r\nIt is highly "
                            "recommended that you install the font.");
// The leading blank is part of the text.
inline constexpr char kNoShellAllocator[] = QT_TRANSLATE_NOOP("Ui", " Unable to obtain the shell's allocator");

}  // namespace quarda::messages
