<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Ui</name>
    <message>
        <source>Version %1, released %2</source>
        <translation>Version %1, veröffentlicht %2</translation>
    </message>
    <message>
        <source>About this Program</source>
        <translation>Über dieses Programm</translation>
    </message>
    <message>
        <source>Pelora.Quarda by Lumenforge</source>
        <translation>Pelora.Quarda von Lumenforge</translation>
    </message>
    <message>
        <source>Pelora.Quarda is your answer to Internet security troubles.  Simply encrypt your files and stop worrying! No longer do you need to worry if somebody is snooping in your files or e-mail.</source>
        <translation>Pelora.Quarda ist Ihre Antwort auf Sicherheitsprobleme im Internet.  Verschlüsseln Sie einfach Ihre Dateien und machen Sie sich keine Sorgen mehr! Niemand schnüffelt mehr unbemerkt in Ihren Dateien oder E-Mails.</translation>
    </message>
    <message>
        <source>web site:</source>
        <translation>Website:</translation>
    </message>
    <message>
        <source>support e-mail:</source>
        <translation>Support-E-Mail:</translation>
    </message>
    <message>
        <source>suggestions:</source>
        <translation>Vorschläge:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Enter Password</source>
        <translation>Passwort eingeben</translation>
    </message>
    <message>
        <source>Password Required</source>
        <translation>Passwort erforderlich</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>Encryption:</source>
        <translation>Verschlüsselung:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Please enter the password you would like to encrypt the clipboard&apos;s contents with and click OK.</source>
        <translation>Bitte geben Sie das Passwort ein, mit dem der Inhalt der Zwischenablage verschlüsselt werden soll, und klicken Sie auf OK.</translation>
    </message>
    <message>
        <source>Please enter the password to Decrypt the clipboard&apos;s contents with and click OK.</source>
        <translation>Bitte geben Sie das Passwort ein, mit dem der Inhalt der Zwischenablage entschlüsselt werden soll, und klicken Sie auf OK.</translation>
    </message>
    <message>
        <source>Export file</source>
        <translation>Datei exportieren</translation>
    </message>
    <message>
        <source>Convert Encrypted file</source>
        <translation>Verschlüsselte Datei umwandeln</translation>
    </message>
    <message>
        <source>Due to export restrictions placed on encryption by the NSA, it is illegal to distibute files encrypted with a bit-code of more than 40.</source>
        <translation>Wegen der Exportbeschränkungen der NSA für Verschlüsselung ist es verboten, Dateien weiterzugeben, die mit mehr als 40 Bit verschlüsselt sind.</translation>
    </message>
    <message>
        <source>Because of this restriction, Quarda can &quot;export&quot; 128-bit encrypted files to the 25-bit version.  This lowers the overall file security but means that you can legally transfer files among countries.</source>
        <translation>Wegen dieser Beschränkung kann Quarda mit 128 Bit verschlüsselte Dateien in die 25-Bit-Fassung „exportieren“.  Das senkt die Sicherheit der Datei, erlaubt Ihnen aber, Dateien legal zwischen Ländern auszutauschen.</translation>
    </message>
    <message>
        <source>Select the file you wish to export - it must be already encrypted - and then click the Export button.  The 25-bit version will have the extension &quot;.Quarda25&quot; - the original file will not be changed.</source>
        <translation>Wählen Sie die Datei, die Sie exportieren möchten (sie muss bereits verschlüsselt sein), und klicken Sie dann auf „Exportieren“.  Die 25-Bit-Fassung erhält die Endung „.Quarda25“; die ursprüngliche Datei bleibt unverändert.</translation>
    </message>
    <message>
        <source>&amp;File to Export:</source>
        <translation>&amp;Zu exportierende Datei:</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>&amp;Durchsuchen</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>&amp;Exportieren</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>File to Export</source>
        <translation>Zu exportierende Datei</translation>
    </message>
    <message>
        <source>Quarda 128 files|*.Quarda128|All files|*.*</source>
        <translation>Quarda-128-Dateien|*.Quarda128|Alle Dateien|*.*</translation>
    </message>
    <message>
        <source>Converting file</source>
        <translation>Datei wird umgewandelt</translation>
    </message>
    <message>
        <source>Decrypt a file with Pelor.Quarda</source>
        <translation>Eine Datei mit Pelora.Quarda entschlüsseln</translation>
    </message>
    <message>
        <source>Decrypt File</source>
        <translation>Datei entschlüsseln</translation>
    </message>
    <message>
        <source>&amp;Decrypt</source>
        <translation>&amp;Entschlüsseln</translation>
    </message>
    <message>
        <source>Decryption &amp;Password:</source>
        <translation>Entschlüsselungs&amp;passwort:</translation>
    </message>
    <message>
        <source>Delete Encrypted version</source>
        <translation>Verschlüsselte Fassung löschen</translation>
    </message>
    <message>
        <source>Check Password before Decryption</source>
        <translation>Passwort vor dem Entschlüsseln prüfen</translation>
    </message>
    <message>
        <source>Decrypting file</source>
        <translation>Datei wird entschlüsselt</translation>
    </message>
    <message>
        <source>Secure Clipboard Message</source>
        <translation>Sichere Nachricht aus der Zwischenablage</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>&amp;Put Document on Clipboard</source>
        <translation>Dokument in die &amp;Zwischenablage</translation>
    </message>
    <message>
        <source>Decrypt file with Pelora.Quarda</source>
        <translation>Datei mit Pelora.Quarda entschlüsseln</translation>
    </message>
    <message>
        <source>You are about to decrypt a Pelora.Quarda encrypted file. Please enter the file password and click OK.</source>
        <translation>Sie sind dabei, eine mit Pelora.Quarda verschlüsselte Datei zu entschlüsseln. Bitte geben Sie das Passwort der Datei ein und klicken Sie auf OK.</translation>
    </message>
    <message>
        <source>Encrypt a file with Pelora.Quarda</source>
        <translation>Eine Datei mit Pelora.Quarda verschlüsseln</translation>
    </message>
    <message>
        <source>Encrypt File</source>
        <translation>Datei verschlüsseln</translation>
    </message>
    <message>
        <source>&amp;Encrypt</source>
        <translation>&amp;Verschlüsseln</translation>
    </message>
    <message>
        <source>Encryption &amp;Password:</source>
        <translation>Verschlüsselungs&amp;passwort:</translation>
    </message>
    <message>
        <source>&amp;Verify Password:</source>
        <translation>Passwort &amp;bestätigen:</translation>
    </message>
    <message>
        <source>Encryption Mode:</source>
        <translation>Verschlüsselungsart:</translation>
    </message>
    <message>
        <source>Encrypting file</source>
        <translation>Datei wird verschlüsselt</translation>
    </message>
    <message>
        <source>Encrypt file with Pelora.Quarda</source>
        <translation>Datei mit Pelora.Quarda verschlüsseln</translation>
    </message>
    <message>
        <source>You are about to encrypt a file with Pelora.Quarda.  Please enter the file password and click OK.</source>
        <translation>Sie sind dabei, eine Datei mit Pelora.Quarda zu verschlüsseln.  Bitte geben Sie das Passwort für die Datei ein und klicken Sie auf OK.</translation>
    </message>
    <message>
        <source>Verify:</source>
        <translation>Bestätigen:</translation>
    </message>
    <message>
        <source>128 bit</source>
        <translation>128 Bit</translation>
    </message>
    <message>
        <source>25 bit</source>
        <translation>25 Bit</translation>
    </message>
    <message>
        <source>Ambigious file</source>
        <translation>Unklare Datei</translation>
    </message>
    <message>
        <source>Resolve file Ambigunuity</source>
        <translation>Unklarheit der Datei auflösen</translation>
    </message>
    <message>
        <source>The file you have selected is not recognised by Quarda.  This can mean one of two things - either the file is not encrypted or was encrypted by a Quarda version earlier than 2.0</source>
        <translation>Quarda erkennt die gewählte Datei nicht.  Das kann zweierlei bedeuten: Entweder ist die Datei nicht verschlüsselt, oder sie wurde mit einer Quarda-Version vor 2.0 verschlüsselt.</translation>
    </message>
    <message>
        <source>Although this version of Quarda can still decrypt version 1.0 files, it is not possible to detect whether the file was encrypted by Quarda-128 or Quarda-25.</source>
        <translation>Diese Version von Quarda kann Dateien der Version 1.0 noch entschlüsseln, aber nicht erkennen, ob eine solche Datei mit Quarda-128 oder Quarda-25 verschlüsselt wurde.</translation>
    </message>
    <message>
        <source>Please select the type of encryption used on this file from the list below.</source>
        <translation>Bitte wählen Sie unten aus der Liste, wie diese Datei verschlüsselt wurde.</translation>
    </message>
    <message>
        <source>&amp;Encryption Type:</source>
        <translation>&amp;Verschlüsselungsart:</translation>
    </message>
    <message>
        <source>File not encrypted</source>
        <translation>Datei nicht verschlüsselt</translation>
    </message>
    <message>
        <source>File encrypted with Quarda 128-bit</source>
        <translation>Datei mit Quarda 128 Bit verschlüsselt</translation>
    </message>
    <message>
        <source>File encrypted with Quarda 25-bit</source>
        <translation>Datei mit Quarda 25 Bit verschlüsselt</translation>
    </message>
    <message>
        <source>Because of export restrictions placed on encryption technology by the National </source>
        <translation>Wegen der Exportbeschränkungen, die die National Security Agency (NSA) </translation>
    </message>
    <message>
        <source>Security Agency (NSA), this version of Pelora.Quarda can NOT be used outside of </source>
        <translation>für Verschlüsselungstechnik verhängt hat, darf diese Version von Pelora.Quarda </translation>
    </message>
    <message>
        <source>North America.</source>
        <translation>NICHT außerhalb Nordamerikas verwendet werden.</translation>
    </message>
    <message>
        <source>Either this version of Pelora.Quarda contains 128bit encryption technology or you have </source>
        <translation>Entweder enthält diese Version von Pelora.Quarda 128-Bit-Verschlüsselungstechnik, </translation>
    </message>
    <message>
        <source>not uninstalled the 128bit version of Quarda correctly.</source>
        <translation>oder die 128-Bit-Version von Quarda wurde nicht richtig deinstalliert.</translation>
    </message>
    <message>
        <source>To obtain a 25bit version of Quarda, which CAN be used outside of North America, </source>
        <translation>Eine 25-Bit-Version von Quarda, die außerhalb Nordamerikas verwendet werden DARF, </translation>
    </message>
    <message>
        <source>please visit </source>
        <translation>erhalten Sie unter </translation>
    </message>
    <message>
        <source>If you are running this program outside of North America - you must exit NOW or else </source>
        <translation>Wenn Sie dieses Programm außerhalb Nordamerikas verwenden, müssen Sie </translation>
    </message>
    <message>
        <source>you are in violation of international law.</source>
        <translation>es JETZT beenden, sonst verstoßen Sie gegen internationales Recht.</translation>
    </message>
    <message>
        <source>=== 25bit Encryption Export Notice ====</source>
        <translation>=== Exporthinweis zur 25-Bit-Verschlüsselung ====</translation>
    </message>
    <message>
        <source>This version of Pelora.Quarda has 25bit encryption technology installed.</source>
        <translation>In dieser Version von Pelora.Quarda ist 25-Bit-Verschlüsselungstechnik installiert.</translation>
    </message>
    <message>
        <source>If you are located in one of the following countries you must exit now or you are in </source>
        <translation>Wenn Sie sich in einem der folgenden Länder befinden, müssen Sie </translation>
    </message>
    <message>
        <source>violation of International law:</source>
        <translation>das Programm jetzt beenden, sonst verstoßen Sie gegen internationales Recht:</translation>
    </message>
    <message>
        <source>Cuba, North Korea, Iran, Iraq, Libya, Sudan and Syria</source>
        <translation>Kuba, Nordkorea, Iran, Irak, Libyen, Sudan und Syrien</translation>
    </message>
    <message>
        <source>Security Warning</source>
        <translation>Sicherheitswarnung</translation>
    </message>
    <message>
        <source>WARNING</source>
        <translation>WARNUNG</translation>
    </message>
    <message>
        <source>This message will not appear again.</source>
        <translation>Diese Meldung erscheint nicht wieder.</translation>
    </message>
    <message>
        <source>I am not in Violation</source>
        <translation>Ich verstoße nicht</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Checking Encryption state</source>
        <translation>Verschlüsselung wird geprüft</translation>
    </message>
    <message>
        <source>About to Hide Pelora.Quarda</source>
        <translation>Pelora.Quarda wird ausgeblendet</translation>
    </message>
    <message>
        <source>Pelora.Quarda is about to be hidden.</source>
        <translation>Pelora.Quarda wird gleich ausgeblendet.</translation>
    </message>
    <message>
        <source>Because Quarda is the sort of program you could need at any time, it is more intelligent to merly hide it from view than to shut it down completely.</source>
        <translation>Da Sie Quarda jederzeit brauchen könnten, ist es klüger, das Programm nur auszublenden, statt es ganz zu beenden.</translation>
    </message>
    <message>
        <source>When you need to access Quarda later on, just double click its icon in the system tray (next to the clock)</source>
        <translation>Wenn Sie Quarda später wieder brauchen, doppelklicken Sie einfach auf sein Symbol im Infobereich (neben der Uhr).</translation>
    </message>
    <message>
        <source>Double-click for Pelora.Quarda</source>
        <translation>Doppelklick für Pelora.Quarda</translation>
    </message>
    <message>
        <source>&amp;Never show this.</source>
        <translation>&amp;Nicht mehr zeigen.</translation>
    </message>
    <message>
        <source>This desktop has no system tray, so Quarda will be minimized instead. When you need it later on, bring its window back as you would any other minimized window.</source>
        <translation>Diese Arbeitsoberfläche hat keinen Infobereich, daher wird Quarda stattdessen minimiert. Wenn Sie es später brauchen, holen Sie sein Fenster zurück wie jedes andere minimierte Fenster.</translation>
    </message>
    <message>
        <source>Pelora.Quarda</source>
        <translation>Pelora.Quarda</translation>
    </message>
    <message>
        <source>Select file to check</source>
        <translation>Zu prüfende Datei wählen</translation>
    </message>
    <message>
        <source>All files|*.*</source>
        <translation>Alle Dateien|*.*</translation>
    </message>
    <message>
        <source>Quarda</source>
        <translation>Quarda</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Encrypt a File</source>
        <translation>Datei verschlüsseln</translation>
    </message>
    <message>
        <source>Decrypt a File</source>
        <translation>Datei entschlüsseln</translation>
    </message>
    <message>
        <source>Encrypt Clipboard</source>
        <translation>Ablage verschlüsseln</translation>
    </message>
    <message>
        <source>Decrypt Clipboard</source>
        <translation>Ablage entschlüsseln</translation>
    </message>
    <message>
        <source>Check file state</source>
        <translation>Dateistatus prüfen</translation>
    </message>
    <message>
        <source>Convert Encryption</source>
        <translation>Umwandeln</translation>
    </message>
    <message>
        <source>E&amp;xit Pelora.Quarda</source>
        <translation>Quarda &amp;beenden</translation>
    </message>
    <message>
        <source>&amp;Hide Pelora.Quarda</source>
        <translation>Quarda &amp;ausblenden</translation>
    </message>
    <message>
        <source>You have attempted to disable both 128bit and 25bit encryption.<byte value="xd"/>
<byte value="xd"/>
They can not both be simultaneously disabled because no files would be able to be encrypted or decrypted.Please enable at least one of the encryption types and try again.</source>
        <translation>Sie haben versucht, die 128-Bit- und die 25-Bit-Verschlüsselung auszuschalten.<byte value="xd"/>
<byte value="xd"/>
Beide können nicht zugleich ausgeschaltet sein, da sonst keine Datei mehr ver- oder entschlüsselt werden könnte. Bitte schalten Sie mindestens eine der beiden Verschlüsselungsarten ein und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Program Options</source>
        <translation>Programmoptionen</translation>
    </message>
    <message>
        <source>Customize Pelora.Quarda</source>
        <translation>Pelora.Quarda anpassen</translation>
    </message>
    <message>
        <source>Due to export restrictions in place by the NSA, only files encrypted with a bit-code of less than 40 can be used outside of North America.  So that encrypted files can be sent to people outside of this area, we have included a 25bit version of Quarda.</source>
        <translation>Wegen der Exportbeschränkungen der NSA dürfen außerhalb Nordamerikas nur Dateien verwendet werden, die mit weniger als 40 Bit verschlüsselt sind.  Damit Sie verschlüsselte Dateien auch an Menschen außerhalb dieses Gebiets senden können, enthält Quarda eine 25-Bit-Version.</translation>
    </message>
    <message>
        <source>Default Encryption Mode:</source>
        <translation>Voreingestellte Verschlüsselung:</translation>
    </message>
    <message>
        <source>2&amp;5 bit Encryption</source>
        <translation>2&amp;5-Bit-Verschlüsselung</translation>
    </message>
    <message>
        <source>12&amp;8 bit Encryption</source>
        <translation>12&amp;8-Bit-Verschlüsselung</translation>
    </message>
    <message>
        <source>Enable &amp;128bit Encryption</source>
        <translation>&amp;128-Bit-Verschlüsselung einschalten</translation>
    </message>
    <message>
        <source>Enable &amp;25bit Encryption</source>
        <translation>&amp;25-Bit-Verschlüsselung einschalten</translation>
    </message>
    <message>
        <source>Note: If you are outside of North America, you can neither purchase or use the 128bit version of Quarda.</source>
        <translation>Hinweis: Außerhalb Nordamerikas dürfen Sie die 128-Bit-Version von Quarda weder kaufen noch verwenden.</translation>
    </message>
    <message>
        <source>&amp;Respond to events with sound.</source>
        <translation>Ereignisse mit Klängen &amp;melden.</translation>
    </message>
    <message>
        <source>&amp;Fade Dialog Captions where possible</source>
        <translation>&amp;Farbverlauf in Fenstertiteln, wo möglich</translation>
    </message>
    <message>
        <source>Please wait.</source>
        <translation>Bitte warten.</translation>
    </message>
    <message>
        <source>Processing file</source>
        <translation>Verarbeitung</translation>
    </message>
    <message>
        <source>Action:</source>
        <translation>Vorgang:</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keiner</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Datei:</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>The passwords you have entered do not match.<byte value="xd"/>
<byte value="xd"/>
Please check them and try again.</source>
        <translation>Die eingegebenen Passwörter stimmen nicht überein.<byte value="xd"/>
<byte value="xd"/>
Bitte prüfen Sie sie und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>You did not enter a password to encrypt the files with.<byte value="xd"/>
<byte value="xd"/>
Please enter a password and try again.</source>
        <translation>Sie haben kein Passwort zum Verschlüsseln der Dateien eingegeben.<byte value="xd"/>
<byte value="xd"/>
Bitte geben Sie ein Passwort ein und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Sorry, the file you have selected can not be encrypted at this time.<byte value="xd"/>
<byte value="xd"/>
Please select another file and try again.</source>
        <translation>Die gewählte Datei kann leider zurzeit nicht verschlüsselt werden.<byte value="xd"/>
<byte value="xd"/>
Bitte wählen Sie eine andere Datei und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The file you have selected has already been encrypted by Quarda.<byte value="xd"/>
<byte value="xd"/>
Would you like to add another layer of encryption to the file??</source>
        <translation>Die gewählte Datei wurde bereits von Quarda verschlüsselt.<byte value="xd"/>
<byte value="xd"/>
Möchten Sie die Datei noch einmal verschlüsseln?</translation>
    </message>
    <message>
        <source>An encrypted version of this file already exists<byte value="xd"/>
<byte value="xd"/>
Would you like to replace the existing file?</source>
        <translation>Von dieser Datei gibt es bereits eine verschlüsselte Fassung.<byte value="xd"/>
<byte value="xd"/>
Möchten Sie die vorhandene Datei ersetzen?</translation>
    </message>
    <message>
        <source>The file you have selected could not be converted to a Quarda file.<byte value="xd"/>
<byte value="xd"/>
Details: File Rename failed.<byte value="xd"/>
Possible Cause: The file may be read-only or you do not have sufficient access to rename it.</source>
        <translation>Die gewählte Datei konnte nicht in eine Quarda-Datei umgewandelt werden.<byte value="xd"/>
<byte value="xd"/>
Einzelheiten: Die Datei konnte nicht umbenannt werden.<byte value="xd"/>
Mögliche Ursache: Die Datei ist schreibgeschützt, oder Sie dürfen sie nicht umbenennen.</translation>
    </message>
    <message>
        <source>Sorry, you can not decrypt a file with a null length password.<byte value="xd"/>
<byte value="xd"/>
Please enter a password and try again.</source>
        <translation>Eine Datei kann leider nicht mit einem leeren Passwort entschlüsselt werden.<byte value="xd"/>
<byte value="xd"/>
Bitte geben Sie ein Passwort ein und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Sorry, the file you have selected can not be decrypted at this time.<byte value="xd"/>
<byte value="xd"/>
Please select another file and try again.</source>
        <translation>Die gewählte Datei kann leider zurzeit nicht entschlüsselt werden.<byte value="xd"/>
<byte value="xd"/>
Bitte wählen Sie eine andere Datei und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The password you have entered will not decrypt this file.<byte value="xd"/>
<byte value="xd"/>
Please enter the correct password and try again.</source>
        <translation>Mit dem eingegebenen Passwort lässt sich diese Datei nicht entschlüsseln.<byte value="xd"/>
<byte value="xd"/>
Bitte geben Sie das richtige Passwort ein und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Fatal error: Failure in Decryption module.<byte value="xd"/>
<byte value="xd"/>
Action: Termination to prevent corruption<byte value="xd"/>
Module Sub-Section: DecryptView::imRemoveQuardaExtension()::Copy</source>
        <translation>Schwerer Fehler: Fehler im Entschlüsselungsmodul.<byte value="xd"/>
<byte value="xd"/>
Maßnahme: Programmende, damit nichts beschädigt wird<byte value="xd"/>
Modulabschnitt: DecryptView::imRemoveQuardaExtension()::Copy</translation>
    </message>
    <message>
        <source>Fatal error: Failure in Decryption module.<byte value="xd"/>
<byte value="xd"/>
Action: Termination to prevent corruption<byte value="xd"/>
Module Sub-Section: DecryptView::imRemoveQuardaExtension()::Rename</source>
        <translation>Schwerer Fehler: Fehler im Entschlüsselungsmodul.<byte value="xd"/>
<byte value="xd"/>
Maßnahme: Programmende, damit nichts beschädigt wird<byte value="xd"/>
Modulabschnitt: DecryptView::imRemoveQuardaExtension()::Rename</translation>
    </message>
    <message>
        <source>The contents does not contain any encryptable text!<byte value="xd"/>
<byte value="xd"/>
Quarda can only encrypt text on the clipboard - to encrypt other formats, save it to a file with the appropriate application and then use Quarda&apos;s &quot;Encrypt File&quot; option.</source>
        <translation>Der Inhalt enthält keinen Text, der sich verschlüsseln ließe!<byte value="xd"/>
<byte value="xd"/>
Quarda kann in der Zwischenablage nur Text verschlüsseln. Um andere Formate zu verschlüsseln, speichern Sie sie mit dem passenden Programm in einer Datei und verwenden Sie dann „Datei verschlüsseln“ von Quarda.</translation>
    </message>
    <message>
        <source>The contents does not contain any decryptable text!<byte value="xd"/>
<byte value="xd"/>
Quarda can only encrypt text on the clipboard - to encrypt other formats, save it to a file with the appropriate application and then use Quarda&apos;s &quot;Encrypt File&quot; option.</source>
        <translation>Der Inhalt enthält keinen Text, der sich entschlüsseln ließe!<byte value="xd"/>
<byte value="xd"/>
Quarda kann in der Zwischenablage nur Text verschlüsseln. Um andere Formate zu verschlüsseln, speichern Sie sie mit dem passenden Programm in einer Datei und verwenden Sie dann „Datei verschlüsseln“ von Quarda.</translation>
    </message>
    <message>
        <source>You did not enter a password to encrypt the clipboard with.<byte value="xd"/>
<byte value="xd"/>
Please enter a password and try again.</source>
        <translation>Sie haben kein Passwort zum Verschlüsseln der Zwischenablage eingegeben.<byte value="xd"/>
<byte value="xd"/>
Bitte geben Sie ein Passwort ein und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Encryption Failed.</source>
        <translation>Verschlüsselung fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Sorry, you do not have the 128-bit version of Quarda.<byte value="xd"/>
<byte value="xd"/>
This feature is not availible for use.</source>
        <translation>Sie haben leider nicht die 128-Bit-Version von Quarda.<byte value="xd"/>
<byte value="xd"/>
Diese Funktion steht nicht zur Verfügung.</translation>
    </message>
    <message>
        <source>One or more files required for the 25-bit export can not be found on your system.<byte value="xd"/>
<byte value="xd"/>
Please contact Lumenforge Support on support@lumenforge.example</source>
        <translation>Eine oder mehrere Dateien, die der 25-Bit-Export braucht, fehlen auf Ihrem System.<byte value="xd"/>
<byte value="xd"/>
Bitte wenden Sie sich an den Lumenforge-Support unter support@lumenforge.example</translation>
    </message>
    <message>
        <source>This file was not created by Quarda v2.0 or later.<byte value="xd"/>
<byte value="xd"/>
Please decrypt the file, re-encrypt it and try again.</source>
        <translation>Diese Datei wurde nicht mit Quarda 2.0 oder neuer erstellt.<byte value="xd"/>
<byte value="xd"/>
Bitte entschlüsseln Sie die Datei, verschlüsseln Sie sie neu und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Fatal error: Failure in Conversion module.<byte value="xd"/>
<byte value="xd"/>
Action: Termination to prevent corruption<byte value="xd"/>
Module Sub-Section: ConvertModule::imRemoveQuardaExtension()::Copy</source>
        <translation>Schwerer Fehler: Fehler im Umwandlungsmodul.<byte value="xd"/>
<byte value="xd"/>
Maßnahme: Programmende, damit nichts beschädigt wird<byte value="xd"/>
Modulabschnitt: ConvertModule::imRemoveQuardaExtension()::Copy</translation>
    </message>
    <message>
        <source>An error occured while exporting </source>
        <translation>Beim Exportieren ist ein Fehler aufgetreten: </translation>
    </message>
    <message>
        <source>Check your access rights to the file and try again later.</source>
        <translation>Prüfen Sie Ihre Zugriffsrechte auf die Datei und versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>The file </source>
        <translation>Die Datei </translation>
    </message>
    <message>
        <source> was encrypted by Quarda.</source>
        <translation> wurde von Quarda verschlüsselt.</translation>
    </message>
    <message>
        <source> was NOT encrypted by Quarda.</source>
        <translation> wurde NICHT von Quarda verschlüsselt.</translation>
    </message>
    <message>
        <source>The file you have selected has other names (hard links), and they would keep its unencrypted contents.<byte value="xd"/>
<byte value="xd"/>
Please make a copy of the file, select the copy and try again.</source>
        <translation>Die gewählte Datei hat weitere Namen (harte Links), unter denen ihr unverschlüsselter Inhalt erhalten bliebe.<byte value="xd"/>
<byte value="xd"/>
Bitte kopieren Sie die Datei, wählen Sie die Kopie und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The file you have selected is a symbolic link, and the file it points to would be left as it was.<byte value="xd"/>
<byte value="xd"/>
Please select the file it points to and try again.</source>
        <translation>Die gewählte Datei ist ein symbolischer Link; die Datei, auf die er zeigt, bliebe unverändert.<byte value="xd"/>
<byte value="xd"/>
Bitte wählen Sie die Datei, auf die er zeigt, und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The file &quot;</source>
        <translation>Die Datei „</translation>
    </message>
    <message>
        <source>&quot; changed while it was encrypted, so it was left as it was.<byte value="xd"/>
<byte value="xd"/>
Please try again when no other program is writing to it.</source>
        <translation>“ hat sich beim Verschlüsseln geändert und wurde deshalb gelassen, wie sie war.<byte value="xd"/>
<byte value="xd"/>
Bitte versuchen Sie es erneut, wenn kein anderes Programm in sie schreibt.</translation>
    </message>
    <message>
        <source>&quot; changed while it was decrypted, so it was left as it was.<byte value="xd"/>
<byte value="xd"/>
Please try again when no other program is writing to it.</source>
        <translation>“ hat sich beim Entschlüsseln geändert und wurde deshalb gelassen, wie sie war.<byte value="xd"/>
<byte value="xd"/>
Bitte versuchen Sie es erneut, wenn kein anderes Programm in sie schreibt.</translation>
    </message>
    <message>
        <source>&quot; was replaced by a new version while it was worked on; the new version was left as it is.<byte value="xd"/>
<byte value="xd"/>
Please try again when no other program is saving it.</source>
        <translation>“ wurde während der Bearbeitung durch eine neue Fassung ersetzt; die neue Fassung bleibt, wie sie ist.<byte value="xd"/>
<byte value="xd"/>
Bitte versuchen Sie es erneut, wenn kein anderes Programm sie speichert.</translation>
    </message>
    <message>
        <source>The file you have selected is being encrypted or decrypted by Quarda at this moment.<byte value="xd"/>
<byte value="xd"/>
Please try again when that has finished.</source>
        <translation>Die gewählte Datei wird gerade von Quarda ver- oder entschlüsselt.<byte value="xd"/>
<byte value="xd"/>
Bitte versuchen Sie es erneut, wenn das abgeschlossen ist.</translation>
    </message>
    <message>
        <source>Cannot write the new version of &quot;</source>
        <translation>Die neue Fassung von „</translation>
    </message>
    <message>
        <source>&quot;: </source>
        <translation>“ kann nicht geschrieben werden: </translation>
    </message>
    <message>
        <source>The font &quot;Tahoma&quot; could not be located on your system.<byte value="xd"/>
<byte value="xd"/>
It is highly recommended that you install the font.</source>
        <translation>Die Schrift „Tahoma“ wurde auf Ihrem System nicht gefunden.<byte value="xd"/>
<byte value="xd"/>
Es wird dringend empfohlen, die Schrift zu installieren.</translation>
    </message>
    <message>
        <source> Unable to obtain the shell&apos;s allocator</source>
        <translation> Der Speicherverwalter der Shell ist nicht verfügbar</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Endung</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Attribute</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>Recycle Bin</source>
        <translation>Papierkorb</translation>
    </message>
    <message>
        <source>System Folder</source>
        <translation>Systemordner</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>Open &amp;With...</source>
        <translation>Öffnen &amp;mit...</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>Rena&amp;me</source>
        <translation>&amp;Umbenennen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>P&amp;roperties</source>
        <translation>&amp;Eigenschaften</translation>
    </message>
    <message>
        <source>%1 needs a file name</source>
        <translation>%1 braucht einen Dateinamen</translation>
    </message>
    <message>
        <source>--password-fd needs the number of an open descriptor, as in --password-fd 3</source>
        <translation>--password-fd braucht die Nummer eines offenen Deskriptors, etwa --password-fd 3</translation>
    </message>
    <message>
        <source>--password-file needs the name of a file</source>
        <translation>--password-file braucht den Namen einer Datei</translation>
    </message>
    <message>
        <source>--mode needs a value: 128 or 25</source>
        <translation>--mode braucht einen Wert: 128 oder 25</translation>
    </message>
    <message>
        <source>--mode takes 128 or 25, not &quot;%1&quot;</source>
        <translation>--mode nimmt 128 oder 25, nicht „%1“</translation>
    </message>
    <message>
        <source>a password is never taken from the command line; type it when asked, or give it with --password-stdin, --password-fd N or --password-file FILE</source>
        <translation>ein Passwort wird nie von der Befehlszeile genommen; geben Sie es ein, wenn danach gefragt wird, oder übergeben Sie es mit --password-stdin, --password-fd N oder --password-file DATEI</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>kein Befehl angegeben</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>unbekannter Befehl „%1“</translation>
    </message>
    <message>
        <source>--yes and --no cannot be given together</source>
        <translation>--yes und --no können nicht zusammen angegeben werden</translation>
    </message>
    <message>
        <source>%1 needs at least one file</source>
        <translation>%1 braucht mindestens eine Datei</translation>
    </message>
    <message>
        <source>%1 reads standard input and takes no file</source>
        <translation>%1 liest die Standardeingabe und nimmt keine Datei</translation>
    </message>
    <message>
        <source>--delete-encrypted belongs to decrypt</source>
        <translation>--delete-encrypted gehört zu decrypt</translation>
    </message>
    <message>
        <source>-o/--output belongs to encrypt and decrypt</source>
        <translation>-o/--output gehört zu encrypt und decrypt</translation>
    </message>
    <message>
        <source>-o/--output takes one file; give one file, without -r</source>
        <translation>-o/--output nimmt eine Datei; geben Sie eine Datei an, ohne -r</translation>
    </message>
    <message>
        <source>-c/--stdout belongs to decrypt</source>
        <translation>-c/--stdout gehört zu decrypt</translation>
    </message>
    <message>
        <source>-c/--stdout writes no file: it goes with neither -o, --delete-encrypted nor -r</source>
        <translation>-c/--stdout schreibt keine Datei: es geht weder mit -o noch mit --delete-encrypted noch mit -r</translation>
    </message>
    <message>
        <source>-k/--keep belongs to encrypt</source>
        <translation>-k/--keep gehört zu encrypt</translation>
    </message>
    <message>
        <source>-r/--recursive belongs to encrypt and decrypt</source>
        <translation>-r/--recursive gehört zu encrypt und decrypt</translation>
    </message>
    <message>
        <source>convert always goes from 128 to 25 bit and takes no --mode</source>
        <translation>convert geht immer von 128 zu 25 Bit und nimmt kein --mode</translation>
    </message>
    <message>
        <source>the password comes from one place: --password-stdin, --password-fd or --password-file</source>
        <translation>das Passwort kommt von einer Stelle: --password-stdin, --password-fd oder --password-file</translation>
    </message>
    <message>
        <source>check asks for no password</source>
        <translation>check fragt nach keinem Passwort</translation>
    </message>
    <message>
        <source>COMMAND [OPTIONS] FILE...</source>
        <translation>BEFEHL [OPTIONEN] DATEI...</translation>
    </message>
    <message>
        <source>encrypt|decrypt -r [OPTIONS] FOLDER...</source>
        <translation>encrypt|decrypt -r [OPTIONEN] ORDNER...</translation>
    </message>
    <message>
        <source>encrypt-text|decrypt-text [OPTIONS] &lt; INPUT &gt; OUTPUT</source>
        <translation>encrypt-text|decrypt-text [OPTIONEN] &lt; EINGABE &gt; AUSGABE</translation>
    </message>
    <message>
        <source>encrypt FILE...</source>
        <translation>encrypt DATEI...</translation>
    </message>
    <message>
        <source>encrypt each file in place; it gets .Quarda128 or .Quarda25</source>
        <translation>jede Datei an ihrem Platz verschlüsseln; sie erhält .Quarda128 oder .Quarda25</translation>
    </message>
    <message>
        <source>decrypt FILE...</source>
        <translation>decrypt DATEI...</translation>
    </message>
    <message>
        <source>decrypt each file to its name without the extension</source>
        <translation>jede Datei unter ihrem Namen ohne die Endung entschlüsseln</translation>
    </message>
    <message>
        <source>check FILE...</source>
        <translation>check DATEI...</translation>
    </message>
    <message>
        <source>tell whether each file was encrypted by Quarda, and by which engine</source>
        <translation>sagen, ob jede Datei von Quarda verschlüsselt wurde, und mit welcher Engine</translation>
    </message>
    <message>
        <source>convert FILE...</source>
        <translation>convert DATEI...</translation>
    </message>
    <message>
        <source>make a 25-bit copy (.Quarda25) of each .Quarda128 file; anyone who has the copy can read it without the password (see the 25-bit engine below); the .Quarda128 file stays as it was</source>
        <translation>von jeder .Quarda128-Datei eine 25-Bit-Kopie (.Quarda25) anlegen; wer die Kopie hat, kann sie ohne das Passwort lesen (siehe die 25-Bit-Engine unten); die .Quarda128-Datei bleibt, wie sie war</translation>
    </message>
    <message>
        <source>encrypt standard input as text to standard output</source>
        <translation>die Standardeingabe als Text auf die Standardausgabe verschlüsseln</translation>
    </message>
    <message>
        <source>decrypt text from standard input to standard output</source>
        <translation>Text von der Standardeingabe auf die Standardausgabe entschlüsseln</translation>
    </message>
    <message>
        <source>the engine: for encrypt, check and the text commands, and for decrypt of a file that no engine recognises; without it the mode the encrypting windows would choose is used (check then asks every installed engine)</source>
        <translation>die Engine: für encrypt, check und die Textbefehle, und für decrypt einer Datei, die keine Engine erkennt; ohne die Option gilt der Modus, den die Verschlüsselungsfenster wählen würden (check fragt dann jede installierte Engine)</translation>
    </message>
    <message>
        <source>decrypt: remove the encrypted file once decrypted</source>
        <translation>decrypt: die verschlüsselte Datei nach dem Entschlüsseln entfernen</translation>
    </message>
    <message>
        <source>decrypt: write the plain text to standard output and make no plain file, so a file can be read without its plain text reaching the disk; nothing is written before it has verified, and a damaged file ends with exit code 3 after the part before the damage (the plain text goes out in blocks of up to 4 MiB)</source>
        <translation>decrypt: den Klartext auf die Standardausgabe schreiben und keine Klartextdatei anlegen, sodass eine Datei gelesen werden kann, ohne dass ihr Klartext auf die Platte gelangt; nichts wird geschrieben, bevor es geprüft ist, und eine beschädigte Datei endet nach dem Teil vor der Beschädigung mit dem Exit-Code 3 (der Klartext geht in Blöcken von bis zu 4 MiB hinaus)</translation>
    </message>
    <message>
        <source>-o, --output FILE</source>
        <translation>-o, --output DATEI</translation>
    </message>
    <message>
        <source>make the result under FILE (one input only): for encrypt the encrypted file, keeping the plain one; for decrypt the plain file, keeping the encrypted one unless --delete-encrypted is given</source>
        <translation>das Ergebnis unter DATEI anlegen (nur eine Eingabe): bei encrypt die verschlüsselte Datei, und die Klartextdatei bleibt; bei decrypt die Klartextdatei, und die verschlüsselte bleibt, außer mit --delete-encrypted</translation>
    </message>
    <message>
        <source>encrypt: keep the plain file beside the encrypted one</source>
        <translation>encrypt: die Klartextdatei neben der verschlüsselten behalten</translation>
    </message>
    <message>
        <source>walk each folder given: its regular files and those of the folders in it, never through a symbolic link; files already encrypted (encrypt) or not encrypted by Quarda (decrypt) are passed over, each said once on standard error; all of it is one batch under one password derivation, with one progress line</source>
        <translation>jeden angegebenen Ordner durchgehen: seine regulären Dateien und die der Ordner darin, nie über einen symbolischen Link; schon verschlüsselte Dateien (encrypt) oder nicht von Quarda verschlüsselte (decrypt) werden übergangen, jede einmal auf der Standardfehlerausgabe genannt; alles ist ein Stapel unter einer Passwortableitung, mit einer Fortschrittszeile</translation>
    </message>
    <message>
        <source>read the password as the first line of standard input (encrypt uses it as password and repetition)</source>
        <translation>das Passwort als erste Zeile der Standardeingabe lesen (encrypt nimmt es als Passwort und als Wiederholung)</translation>
    </message>
    <message>
        <source>read the password as the first line of the open descriptor N</source>
        <translation>das Passwort als erste Zeile des offenen Deskriptors N lesen</translation>
    </message>
    <message>
        <source>--password-file FILE</source>
        <translation>--password-file DATEI</translation>
    </message>
    <message>
        <source>read the password as the first line of FILE, which no one but its owner may read (else it is refused)</source>
        <translation>das Passwort als erste Zeile von DATEI lesen, die niemand außer ihrem Eigentümer lesen darf (sonst wird sie abgelehnt)</translation>
    </message>
    <message>
        <source>answer every question so, including whether decryption may take the name of a file that is there already (with --no that file is kept and the encrypted one is skipped); without a terminal and without these, a question counts as cancelled, and an earlier file in the way of decryption goes to the Trash (where there is none, it is kept beside as NAME (earlier).EXT)</source>
        <translation>jede Frage so beantworten, auch ob die Entschlüsselung den Namen einer schon vorhandenen Datei nehmen darf (mit --no bleibt diese Datei, und die verschlüsselte wird übersprungen); ohne Terminal und ohne diese Optionen gilt eine Frage als abgebrochen, und eine frühere Datei, die der Entschlüsselung im Weg ist, kommt in den Papierkorb (wo es keinen gibt, bleibt sie daneben als NAME (earlier).EXT)</translation>
    </message>
    <message>
        <source>show this help and end</source>
        <translation>diese Hilfe zeigen und enden</translation>
    </message>
    <message>
        <source>show the version and end</source>
        <translation>die Version zeigen und enden</translation>
    </message>
    <message>
        <source>done (check: every file encrypted)</source>
        <translation>erledigt (check: jede Datei verschlüsselt)</translation>
    </message>
    <message>
        <source>a file was refused</source>
        <translation>eine Datei wurde abgelehnt</translation>
    </message>
    <message>
        <source>usage error, or no password could be asked for</source>
        <translation>Aufruffehler, oder es konnte nach keinem Passwort gefragt werden</translation>
    </message>
    <message>
        <source>engine or settings error</source>
        <translation>Fehler der Engine oder der Einstellungen</translation>
    </message>
    <message>
        <source>check: a file not encrypted</source>
        <translation>check: eine Datei nicht verschlüsselt</translation>
    </message>
    <message>
        <source>a fatal error ended the program</source>
        <translation>ein schwerer Fehler hat das Programm beendet</translation>
    </message>
    <message>
        <source>stopped by Ctrl+C; the file being worked on is as it was, and the files after it were not begun</source>
        <translation>mit Strg+C angehalten; die Datei in Arbeit ist, wie sie war, und die Dateien danach wurden nicht begonnen</translation>
    </message>
    <message>
        <source>The 25-bit engine is weak. Its key has only 25 secret bits: anyone who has a .Quarda25 file can find its key by trying every one, in about half a minute on one processor core, and read the file without the password. It exists for files that must pass export rules; use the 128-bit engine for anything that must stay secret, and remember that convert makes such a copy of a 128-bit file.</source>
        <translation>Die 25-Bit-Engine ist schwach. Ihr Schlüssel hat nur 25 geheime Bits: Wer eine .Quarda25-Datei hat, kann ihren Schlüssel finden, indem er jeden ausprobiert, in etwa einer halben Minute auf einem Prozessorkern, und die Datei ohne das Passwort lesen. Sie ist für Dateien da, die Exportregeln genügen müssen; nehmen Sie die 128-Bit-Engine für alles, was geheim bleiben muss, und denken Sie daran, dass convert eine solche Kopie einer 128-Bit-Datei anlegt.</translation>
    </message>
    <message>
        <source>Without --password-stdin, --password-fd or --password-file the password is asked on the terminal, without echo (encrypt and encrypt-text ask twice). A password is never taken from the command line or the environment.</source>
        <translation>Ohne --password-stdin, --password-fd oder --password-file wird das Passwort auf dem Terminal erfragt, ohne Echo (encrypt und encrypt-text fragen zweimal). Ein Passwort wird nie von der Befehlszeile oder aus der Umgebung genommen.</translation>
    </message>
    <message>
        <source>With several files, the most serious outcome wins (3 over 1 over 4).</source>
        <translation>Bei mehreren Dateien gilt das schwerste Ergebnis (3 vor 1 vor 4).</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>der Standardeingabe</translation>
    </message>
    <message>
        <source>descriptor %1</source>
        <translation>dem Deskriptor %1</translation>
    </message>
    <message>
        <source>the password could not be read from %1: %2</source>
        <translation>das Passwort konnte nicht aus %1 gelesen werden: %2</translation>
    </message>
    <message>
        <source>Password: </source>
        <translation>Passwort: </translation>
    </message>
    <message>
        <source>Verify: </source>
        <translation>Wiederholen: </translation>
    </message>
    <message>
        <source>there is no terminal to ask for the password on; give it with --password-stdin (the first line of standard input), --password-fd N or --password-file FILE</source>
        <translation>es gibt kein Terminal, auf dem nach dem Passwort gefragt werden kann; geben Sie es mit --password-stdin (die erste Zeile der Standardeingabe), --password-fd N oder --password-file DATEI an</translation>
    </message>
    <message>
        <source>interrupted; %1 and the files after it were not begun</source>
        <translation>unterbrochen; %1 und die Dateien danach wurden nicht begonnen</translation>
    </message>
    <message>
        <source>interrupted; %1 was not begun</source>
        <translation>unterbrochen; %1 wurde nicht begonnen</translation>
    </message>
    <message>
        <source>interrupted; %1 is as it was</source>
        <translation>unterbrochen; %1 ist unverändert</translation>
    </message>
    <message>
        <source>%1: skipped, %2</source>
        <translation>%1: übergangen, %2</translation>
    </message>
    <message>
        <source>already encrypted</source>
        <translation>schon verschlüsselt</translation>
    </message>
    <message>
        <source>not encrypted by Quarda</source>
        <translation>nicht von Quarda verschlüsselt</translation>
    </message>
    <message>
        <source>%1: decrypted with the 128-bit engine</source>
        <translation>%1: mit der 128-Bit-Engine entschlüsselt</translation>
    </message>
    <message>
        <source>%1: decrypted with the 25-bit engine (weak: its key can be found from the file alone); warning: its name says 128-bit, but it never had 128-bit protection</source>
        <translation>%1: mit der 25-Bit-Engine entschlüsselt (schwach: ihr Schlüssel lässt sich allein aus der Datei finden); Warnung: der Name sagt 128 Bit, aber die Datei hatte nie einen 128-Bit-Schutz</translation>
    </message>
    <message>
        <source>%1: decrypted with the 25-bit engine (weak: its key can be found from the file alone)</source>
        <translation>%1: mit der 25-Bit-Engine entschlüsselt (schwach: ihr Schlüssel lässt sich allein aus der Datei finden)</translation>
    </message>
    <message>
        <source>%1: %2 is there already and is kept (--no); this file was not decrypted</source>
        <translation>%1: %2 ist schon vorhanden und bleibt (--no); diese Datei wurde nicht entschlüsselt</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is there already. Decrypt over it? The earlier file is kept.</source>
        <translation>„%1“ ist schon vorhanden. Darüber entschlüsseln? Die frühere Datei wird aufbewahrt.</translation>
    </message>
    <message>
        <source>%1: not recognised by Quarda (it is not encrypted, or a version before 2.0 encrypted it); to decrypt it anyway, name its engine with --mode 128 or --mode 25</source>
        <translation>%1: von Quarda nicht erkannt (die Datei ist nicht verschlüsselt, oder eine Version vor 2.0 hat sie verschlüsselt); um sie trotzdem zu entschlüsseln, nennen Sie ihre Engine mit --mode 128 oder --mode 25</translation>
    </message>
    <message>
        <source>%1: is a folder; name the file to make with -o</source>
        <translation>%1: ist ein Ordner; nennen Sie mit -o die Datei, die angelegt werden soll</translation>
    </message>
    <message>
        <source>%1: there is no such file</source>
        <translation>%1: diese Datei gibt es nicht</translation>
    </message>
    <message>
        <source>Try &apos;quarda --help&apos;.</source>
        <translation>Mehr mit „quarda --help“.</translation>
    </message>
    <message>
        <source>the 128-bit engine is not installed; use --mode 25</source>
        <translation>die 128-Bit-Engine ist nicht installiert; nehmen Sie --mode 25</translation>
    </message>
    <message>
        <source>the 128 bit choice is turned off in the options</source>
        <translation>die Wahl „128 Bit“ ist in den Optionen ausgeschaltet</translation>
    </message>
    <message>
        <source>the 25-bit engine is not installed; use --mode 128</source>
        <translation>die 25-Bit-Engine ist nicht installiert; nehmen Sie --mode 128</translation>
    </message>
    <message>
        <source>the 25 bit choice is turned off in the options</source>
        <translation>die Wahl „25 Bit“ ist in den Optionen ausgeschaltet</translation>
    </message>
    <message>
        <source>%1: is a folder, not a file with the password</source>
        <translation>%1: ist ein Ordner, keine Datei mit dem Passwort</translation>
    </message>
    <message>
        <source>%1: others may read this file (mode %2); make it readable by you alone (chmod 600)</source>
        <translation>%1: andere dürfen diese Datei lesen (Modus %2); machen Sie sie nur für sich lesbar (chmod 600)</translation>
    </message>
    <message>
        <source>Usage:</source>
        <translation>Aufruf:</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>Befehle:</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <source>Exit codes:</source>
        <translation>Exit-Codes:</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>noch %1</translation>
    </message>
    <message>
        <source>%1/%2 files</source>
        <translation>%1/%2 Dateien</translation>
    </message>
    <message>
        <source>The text could not be written to standard output: %1</source>
        <translation>Der Text konnte nicht auf die Standardausgabe geschrieben werden: %1</translation>
    </message>
    <message>
        <source>standard input could not be read: %1</source>
        <translation>die Standardeingabe konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>there is no text on standard input to encrypt</source>
        <translation>auf der Standardeingabe ist kein Text zum Verschlüsseln</translation>
    </message>
    <message>
        <source>there is no text on standard input to decrypt</source>
        <translation>auf der Standardeingabe ist kein Text zum Entschlüsseln</translation>
    </message>
    <message>
        <source>the password is empty; give a password to encrypt the text with</source>
        <translation>das Passwort ist leer; geben Sie ein Passwort an, mit dem der Text verschlüsselt werden soll</translation>
    </message>
    <message>
        <source>the password is empty; give the password the text was encrypted with</source>
        <translation>das Passwort ist leer; geben Sie das Passwort an, mit dem der Text verschlüsselt wurde</translation>
    </message>
    <message>
        <source>a symbolic link, not followed</source>
        <translation>ein symbolischer Link, nicht verfolgt</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine reguläre Datei</translation>
    </message>
    <message>
        <source>a working file of a quarda at work</source>
        <translation>eine Arbeitsdatei eines laufenden quarda</translation>
    </message>
    <message>
        <source>a folder that could not be read (%1)</source>
        <translation>ein Ordner, der nicht gelesen werden konnte (%1)</translation>
    </message>
    <message>
        <source>a symbolic link to a folder, not followed</source>
        <translation>ein symbolischer Link auf einen Ordner, nicht verfolgt</translation>
    </message>
    <message>
        <source>[y]es</source>
        <translation>[j]a</translation>
    </message>
    <message>
        <source>[n]o</source>
        <translation>[n]ein</translation>
    </message>
    <message>
        <source>[c]ancel</source>
        <translation>[a]bbrechen</translation>
    </message>
    <message>
        <source>[o]k</source>
        <translation>[o]k</translation>
    </message>
    <message>
        <source>&quot;%1&quot; lacks %2 of &quot;%3&quot;</source>
        <translation>„%1“ ist ohne %2 von „%3“</translation>
    </message>
    <message>
        <source>The earlier &quot;%1&quot; was moved to the Trash; the decrypted file took its place</source>
        <translation>Die frühere Datei „%1“ wurde in den Papierkorb verschoben; die entschlüsselte Datei hat ihren Platz eingenommen</translation>
    </message>
    <message>
        <source>The earlier &quot;%1&quot; could not be moved to the Trash (%2); it was kept as &quot;%3&quot; beside the decrypted file</source>
        <translation>Die frühere Datei „%1“ konnte nicht in den Papierkorb verschoben werden (%2); sie wurde als „%3“ neben der entschlüsselten Datei aufbewahrt</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Cannot move &quot;%1&quot;: %2.</source>
        <translation>„%1“ kann nicht verschoben werden: %2.</translation>
    </message>
    <message>
        <source>Cannot copy &quot;%1&quot;: %2.</source>
        <translation>„%1“ kann nicht kopiert werden: %2.</translation>
    </message>
    <message>
        <source>Cannot delete &quot;%1&quot;: %2.</source>
        <translation>„%1“ kann nicht gelöscht werden: %2.</translation>
    </message>
    <message>
        <source>Cannot rename &quot;%1&quot;: %2.</source>
        <translation>„%1“ kann nicht umbenannt werden: %2.</translation>
    </message>
    <message>
        <source>Cannot process &quot;%1&quot;: %2.</source>
        <translation>„%1“ kann nicht bearbeitet werden: %2.</translation>
    </message>
    <message>
        <source>Error Moving File or Folder</source>
        <translation>Fehler beim Verschieben von Datei oder Ordner</translation>
    </message>
    <message>
        <source>Error Copying File or Folder</source>
        <translation>Fehler beim Kopieren von Datei oder Ordner</translation>
    </message>
    <message>
        <source>Error Deleting File or Folder</source>
        <translation>Fehler beim Löschen von Datei oder Ordner</translation>
    </message>
    <message>
        <source>Error Renaming File or Folder</source>
        <translation>Fehler beim Umbenennen von Datei oder Ordner</translation>
    </message>
    <message>
        <source>Moving...</source>
        <translation>Verschieben...</translation>
    </message>
    <message>
        <source>Copying...</source>
        <translation>Kopieren...</translation>
    </message>
    <message>
        <source>Deleting...</source>
        <translation>Löschen...</translation>
    </message>
    <message>
        <source>Renaming...</source>
        <translation>Umbenennen...</translation>
    </message>
    <message>
        <source>&quot;%1&quot; moved to &quot;%2&quot; lacks %3 of the original</source>
        <translation>„%1“, nach „%2“ verschoben, ist ohne %3 des Originals</translation>
    </message>
    <message>
        <source>&quot;%1&quot; copied to &quot;%2&quot; lacks %3 of the original</source>
        <translation>„%1“, nach „%2“ kopiert, ist ohne %3 des Originals</translation>
    </message>
    <message>
        <source>1 other item</source>
        <translation>1 weiteres Objekt</translation>
    </message>
    <message>
        <source>%1 other items</source>
        <translation>%1 weitere Objekte</translation>
    </message>
    <message>
        <source>&quot;%1&quot; and %2 moved to &quot;%3&quot; lack %4 of the originals</source>
        <translation>„%1“ und %2, nach „%3“ verschoben, sind ohne %4 der Originale</translation>
    </message>
    <message>
        <source>&quot;%1&quot; and %2 copied to &quot;%3&quot; lack %4 of the originals</source>
        <translation>„%1“ und %2, nach „%3“ kopiert, sind ohne %4 der Originale</translation>
    </message>
    <message>
        <source>Cannot move &quot;%1&quot; to the Trash: %2.</source>
        <translation>„%1“ kann nicht in den Papierkorb verschoben werden: %2.</translation>
    </message>
    <message>
        <source>Confirm Folder Replace</source>
        <translation>Ersetzen des Ordners bestätigen</translation>
    </message>
    <message>
        <source>This folder already contains a folder named &quot;%1&quot;.<byte value="xd"/>
<byte value="xd"/>
Files of the same name inside it will be asked about one by one. Do you want to move the folder into it anyway?</source>
        <translation>Dieser Ordner enthält bereits einen Ordner namens „%1“.<byte value="xd"/>
<byte value="xd"/>
Nach gleichnamigen Dateien darin wird einzeln gefragt. Möchten Sie den Ordner trotzdem hineinverschieben?</translation>
    </message>
    <message>
        <source>This folder already contains a folder named &quot;%1&quot;.<byte value="xd"/>
<byte value="xd"/>
Files of the same name inside it will be asked about one by one. Do you want to copy the folder into it anyway?</source>
        <translation>Dieser Ordner enthält bereits einen Ordner namens „%1“.<byte value="xd"/>
<byte value="xd"/>
Nach gleichnamigen Dateien darin wird einzeln gefragt. Möchten Sie den Ordner trotzdem hineinkopieren?</translation>
    </message>
    <message>
        <source>Confirm File Replace</source>
        <translation>Ersetzen der Datei bestätigen</translation>
    </message>
    <message>
        <source>This folder already contains a file named &quot;%1&quot;.<byte value="xd"/>
<byte value="xd"/>
Do you want to replace the existing file?</source>
        <translation>Dieser Ordner enthält bereits eine Datei namens „%1“.<byte value="xd"/>
<byte value="xd"/>
Möchten Sie die vorhandene Datei ersetzen?</translation>
    </message>
    <message>
        <source>Moving %1</source>
        <translation>%1 wird verschoben</translation>
    </message>
    <message>
        <source>Copying %1</source>
        <translation>%1 wird kopiert</translation>
    </message>
    <message>
        <source>a file and a folder of the same name cannot replace each other</source>
        <translation>eine Datei und ein Ordner gleichen Namens können einander nicht ersetzen</translation>
    </message>
    <message>
        <source>no destination folder was given</source>
        <translation>es wurde kein Zielordner angegeben</translation>
    </message>
    <message>
        <source>the destination folder is a subfolder of the source folder</source>
        <translation>der Zielordner ist ein Unterordner des Quellordners</translation>
    </message>
    <message>
        <source>Confirm Folder Delete</source>
        <translation>Löschen des Ordners bestätigen</translation>
    </message>
    <message>
        <source>Confirm File Delete</source>
        <translation>Löschen der Datei bestätigen</translation>
    </message>
    <message>
        <source>Are you sure you want to move &quot;%1&quot; to the Trash?</source>
        <translation>Möchten Sie „%1“ wirklich in den Papierkorb verschieben?</translation>
    </message>
    <message>
        <source>Are you sure you want to permanently delete &quot;%1&quot;?</source>
        <translation>Möchten Sie „%1“ wirklich endgültig löschen?</translation>
    </message>
    <message>
        <source>Confirm Multiple File Delete</source>
        <translation>Löschen mehrerer Dateien bestätigen</translation>
    </message>
    <message>
        <source>Are you sure you want to move these %1 items to the Trash?</source>
        <translation>Möchten Sie diese %1 Objekte wirklich in den Papierkorb verschieben?</translation>
    </message>
    <message>
        <source>Are you sure you want to permanently delete these %1 items?</source>
        <translation>Möchten Sie diese %1 Objekte wirklich endgültig löschen?</translation>
    </message>
    <message>
        <source>Deleting %1</source>
        <translation>%1 wird gelöscht</translation>
    </message>
    <message>
        <source>exactly one item can be renamed</source>
        <translation>es kann nur genau ein Objekt umbenannt werden</translation>
    </message>
    <message>
        <source>an item of that name already exists</source>
        <translation>ein Objekt dieses Namens gibt es bereits</translation>
    </message>
    <message>
        <source>not a file or folder name</source>
        <translation>kein Datei- oder Ordnername</translation>
    </message>
    <message>
        <source>no trash folder on its volume: %1</source>
        <translation>kein Papierkorb auf seinem Datenträger: %1</translation>
    </message>
    <message>
        <source>it is already in the Trash</source>
        <translation>es ist schon im Papierkorb</translation>
    </message>
    <message>
        <source>no free name in the Trash</source>
        <translation>kein freier Name im Papierkorb</translation>
    </message>
    <message>
        <source>There is already a file or folder with that name.</source>
        <translation>Es gibt bereits eine Datei oder einen Ordner mit diesem Namen.</translation>
    </message>
    <message>
        <source>A name must not be empty, &quot;.&quot;, &quot;..&quot; or hold a &quot;/&quot;.</source>
        <translation>Ein Name darf nicht leer, „.“ oder „..“ sein und kein „/“ enthalten.</translation>
    </message>
    <message>
        <source>You do not have permission to rename it.</source>
        <translation>Sie dürfen es nicht umbenennen.</translation>
    </message>
    <message>
        <source>It no longer exists.</source>
        <translation>Es existiert nicht mehr.</translation>
    </message>
    <message>
        <source>Cannot rename &quot;%1&quot; to &quot;%2&quot;.<byte value="xd"/>
<byte value="xd"/>
%3</source>
        <translation>„%1“ kann nicht in „%2“ umbenannt werden.<byte value="xd"/>
<byte value="xd"/>
%3</translation>
    </message>
    <message>
        <source>Network Drive</source>
        <translation>Netzlaufwerk</translation>
    </message>
    <message>
        <source>Removable Disk</source>
        <translation>Wechseldatenträger</translation>
    </message>
    <message>
        <source>Local Disk</source>
        <translation>Lokaler Datenträger</translation>
    </message>
    <message>
        <source>the permissions</source>
        <translation>die Zugriffsrechte</translation>
    </message>
    <message>
        <source>the access control list</source>
        <translation>die Zugriffssteuerungsliste</translation>
    </message>
    <message>
        <source>the extended attribute %1</source>
        <translation>das erweiterte Attribut %1</translation>
    </message>
    <message>
        <source>the extended attributes %1</source>
        <translation>die erweiterten Attribute %1</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>its file system did not take them</source>
        <translation>das Dateisystem hat sie nicht übernommen</translation>
    </message>
    <message>
        <source>its file system did not take it</source>
        <translation>das Dateisystem hat es nicht übernommen</translation>
    </message>
</context>
</TS>
