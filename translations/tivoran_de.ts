<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>Boxes</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Target written:</source>
        <translation>Geschriebene Zieldatei:</translation>
    </message>
    <message>
        <source>Targets written:</source>
        <translation>Geschriebene Zieldateien:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CompareWindow</name>
    <message>
        <source>Loading video streams ...</source>
        <translation>Videoströme werden geladen ...</translation>
    </message>
    <message>
        <source>Loading video streams ... OK</source>
        <translation>Videoströme werden geladen ... OK</translation>
    </message>
    <message>
        <source>Loading video streams ... ERROR</source>
        <translation>Videoströme werden geladen ... FEHLER</translation>
    </message>
    <message>
        <source>FOUND !</source>
        <translation>GEFUNDEN!</translation>
    </message>
    <message>
        <source>NOT FOUND !</source>
        <translation>NICHT GEFUNDEN!</translation>
    </message>
    <message>
        <source>Avi Compare</source>
        <translation>AVI-Vergleich</translation>
    </message>
    <message>
        <source>Part 1</source>
        <translation>Teil 1</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Part 2</source>
        <translation>Teil 2</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Processing Frame :</source>
        <translation>Bearbeitetes Bild:</translation>
    </message>
</context>
<context>
    <name>FileDialog</name>
    <message>
        <source>Sub files</source>
        <translation>Untertiteldateien</translation>
    </message>
    <message>
        <source>Text files</source>
        <translation>Textdateien</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>Video files</source>
        <translation>Videodateien</translation>
    </message>
    <message>
        <source>Open PART 1</source>
        <translation>TEIL 1 öffnen</translation>
    </message>
    <message>
        <source>Open PART 2</source>
        <translation>TEIL 2 öffnen</translation>
    </message>
    <message>
        <source>SubViewer files</source>
        <translation>SubViewer-Dateien</translation>
    </message>
    <message>
        <source>MicroDVD files</source>
        <translation>MicroDVD-Dateien</translation>
    </message>
    <message>
        <source>SubRip files</source>
        <translation>SubRip-Dateien</translation>
    </message>
    <message>
        <source>SSA files</source>
        <translation>SSA-Dateien</translation>
    </message>
    <message>
        <source>Files like the source</source>
        <translation>Dateien wie die Quelle</translation>
    </message>
    <message>
        <source>ASS files</source>
        <translation>ASS-Dateien</translation>
    </message>
    <message>
        <source>WebVTT files</source>
        <translation>WebVTT-Dateien</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Tivoran %1

Times, synchronises and converts text subtitle files.

Licence: GPL-3.0-or-later (the GNU General Public License, version 3 or any later version). There is no warranty.</source>
        <translation>Tivoran %1

Passt die Zeiten von Untertiteldateien im Textformat an, synchronisiert und konvertiert sie.

Lizenz: GPL-3.0-or-later (die GNU General Public License, Version 3 oder jede spätere Version). Es gibt keine Gewährleistung.</translation>
    </message>
    <message>
        <source>Tivoran Usage</source>
        <translation>Tivoran-Anleitung</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>&amp;Open source...</source>
        <translation>Quelle ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;Recent sources</source>
        <translation>&amp;Zuletzt geöffnete Quellen</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>&amp;Usage</source>
        <translation>&amp;Anleitung</translation>
    </message>
    <message>
        <source>&amp;About Tivoran</source>
        <translation>Ü&amp;ber Tivoran</translation>
    </message>
    <message>
        <source>About Tivoran</source>
        <translation>Über Tivoran</translation>
    </message>
    <message>
        <source>Source file</source>
        <translation>Quelldatei</translation>
    </message>
    <message>
        <source>Choose the source file</source>
        <translation>Quelldatei wählen</translation>
    </message>
    <message>
        <source>Detect the first reference time</source>
        <translation>Erste Referenzzeit ermitteln</translation>
    </message>
    <message>
        <source>First reference time of the file</source>
        <translation>Erste Referenzzeit der Datei</translation>
    </message>
    <message>
        <source>Edit the source file</source>
        <translation>Quelldatei bearbeiten</translation>
    </message>
    <message>
        <source>Target file</source>
        <translation>Zieldatei</translation>
    </message>
    <message>
        <source>Choose the target file</source>
        <translation>Zieldatei wählen</translation>
    </message>
    <message>
        <source>Second target file</source>
        <translation>Zweite Zieldatei</translation>
    </message>
    <message>
        <source>Choose the second target file</source>
        <translation>Zweite Zieldatei wählen</translation>
    </message>
    <message>
        <source>Place the cut automatically</source>
        <translation>Schnitt automatisch setzen</translation>
    </message>
    <message>
        <source>Step the hours</source>
        <translation>Stunden einstellen</translation>
    </message>
    <message>
        <source>Step the minutes</source>
        <translation>Minuten einstellen</translation>
    </message>
    <message>
        <source>Step the seconds</source>
        <translation>Sekunden einstellen</translation>
    </message>
    <message>
        <source>Step the hundredths</source>
        <translation>Hundertstel einstellen</translation>
    </message>
    <message>
        <source>Detect the frame rate from a video</source>
        <translation>Bildrate aus einem Video ermitteln</translation>
    </message>
    <message>
        <source>Use a coefficient or a last reference time</source>
        <translation>Mit einem Faktor oder einer Endzeit</translation>
    </message>
    <message>
        <source>Detected last reference time</source>
        <translation>Erkannte Endzeit</translation>
    </message>
    <message>
        <source>Format to convert to</source>
        <translation>Zielformat der Umwandlung</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Lines read</source>
        <translation>Gelesene Zeilen</translation>
    </message>
    <message>
        <source>&lt;unknown&gt;</source>
        <translation>&lt;unbekannt&gt;</translation>
    </message>
    <message>
        <source>Source File</source>
        <translation>&amp;Quelldatei</translation>
    </message>
    <message>
        <source>Open source</source>
        <translation>Quelle öffnen</translation>
    </message>
    <message>
        <source>Autodetects first reference time in source file</source>
        <translation>Ermittelt die erste Referenzzeit der Quelldatei</translation>
    </message>
    <message>
        <source>File Reference Time :</source>
        <translation>Referenzzeit:</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Target File(s)</source>
        <translation>&amp;Zieldatei(en)</translation>
    </message>
    <message>
        <source>Choose target 1</source>
        <translation>Ziel 1 wählen</translation>
    </message>
    <message>
        <source>Split File</source>
        <translation>&amp;Datei teilen</translation>
    </message>
    <message>
        <source>Be sure you add a [CUT] line !</source>
        <translation>Achten Sie darauf, eine [CUT]-Zeile einzufügen!</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>&amp;Auto</translation>
    </message>
    <message>
        <source>Choose target 2</source>
        <translation>Ziel 2 wählen</translation>
    </message>
    <message>
        <source>Reference Time </source>
        <translation>Re&amp;ferenzzeit</translation>
    </message>
    <message>
        <source>Sign</source>
        <translation>+/-</translation>
    </message>
    <message>
        <source>Hour :</source>
        <translation>&amp;Std.:</translation>
    </message>
    <message>
        <source>Min :</source>
        <translation>Mi&amp;n.:</translation>
    </message>
    <message>
        <source>Sec :</source>
        <translation>Se&amp;k.:</translation>
    </message>
    <message>
        <source>1/100 :</source>
        <translation>&amp;1/100:</translation>
    </message>
    <message>
        <source>first subtitle at</source>
        <translation>Beginn bei</translation>
    </message>
    <message>
        <source>shift by</source>
        <translation>verschieben um</translation>
    </message>
    <message>
        <source>GO</source>
        <translation>&amp;GO</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>St&amp;opp</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>B&amp;eenden</translation>
    </message>
    <message>
        <source>Processing</source>
        <translation>Verarbeitung</translation>
    </message>
    <message>
        <source>Lines :</source>
        <translation>Zeilen:</translation>
    </message>
    <message>
        <source>[Cut] line found</source>
        <translation>[Cut]-Zeile gefunden</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>O&amp;ptionen</translation>
    </message>
    <message>
        <source>Adjust (SV2)</source>
        <translation>Anpassen (SV&amp;2)</translation>
    </message>
    <message>
        <source>Target(s) = SV2 file(s)</source>
        <translation>Ziel(e) = SV2-Datei(en)</translation>
    </message>
    <message>
        <source>Adjust (mDVDP)</source>
        <translation>Anpassen (&amp;mDVDP)</translation>
    </message>
    <message>
        <source>Target(s) = MicroDVD file(s)</source>
        <translation>Ziel(e) = MicroDVD-Datei(en)</translation>
    </message>
    <message>
        <source>Adjust (SRT)</source>
        <translation>Anpassen (S&amp;RT)</translation>
    </message>
    <message>
        <source>Target(s) = SubRip file(s)</source>
        <translation>Ziel(e) = SubRip-Datei(en)</translation>
    </message>
    <message>
        <source>Delay Expander</source>
        <translation>Dauer &amp;verlängern</translation>
    </message>
    <message>
        <source>-&gt; add :</source>
        <translation>-&gt; um:</translation>
    </message>
    <message>
        <source>sec.</source>
        <translation>Sek.</translation>
    </message>
    <message>
        <source>Subtitle file filtering</source>
        <translation>&amp;Untertitel filtern</translation>
    </message>
    <message>
        <source>Removes empty lines &amp; hearing impaired texts</source>
        <translation>Entfernt leere Zeilen &amp; Texte für Hörgeschädigte</translation>
    </message>
    <message>
        <source>Change Frame Rate</source>
        <translation>B&amp;ildrate ändern</translation>
    </message>
    <message>
        <source>Conversion to</source>
        <translation>Um&amp;wandeln in</translation>
    </message>
    <message>
        <source>Easy to understand :)</source>
        <translation>Selbsterklärend :)</translation>
    </message>
    <message>
        <source>Synchronize</source>
        <translation>Abglei&amp;chen</translation>
    </message>
    <message>
        <source>Map every time by two or more points</source>
        <translation>Jede Zeit über zwei oder mehr Punkte abbilden</translation>
    </message>
    <message>
        <source>Points OLD=NEW, apart by &apos;;&apos;: the time OLD (h:m:s.f, or #N for the Nth subtitle) is shown at NEW</source>
        <translation>Punkte ALT=NEU, getrennt durch &apos;;&apos;: die Zeit ALT (h:m:s.f, oder #N für den N-ten Untertitel) wird bei NEU gezeigt</translation>
    </message>
    <message>
        <source>Frame Rates</source>
        <translation>Bi&amp;ldraten</translation>
    </message>
    <message>
        <source>Source :</source>
        <translation>Quelle:</translation>
    </message>
    <message>
        <source>Type in or choose the avi frame rate</source>
        <translation>Bildrate des AVI eingeben oder wählen</translation>
    </message>
    <message>
        <source>Open and autodetect avi frame rate</source>
        <translation>AVI öffnen und seine Bildrate ermitteln</translation>
    </message>
    <message>
        <source>Target:</source>
        <translation>Ziel:</translation>
    </message>
    <message>
        <source>Use</source>
        <translation>Mi&amp;t</translation>
    </message>
    <message>
        <source>coefficient</source>
        <translation>Faktor</translation>
    </message>
    <message>
        <source>last ref. time</source>
        <translation>Endzeit</translation>
    </message>
    <message>
        <source>Coef. / desired last ref. time</source>
        <translation>Faktor / Soll-Endzeit</translation>
    </message>
    <message>
        <source>Detected last ref. time :</source>
        <translation>Erkannte Endzeit:</translation>
    </message>
    <message>
        <source>Open source file</source>
        <translation>Quelldatei öffnen</translation>
    </message>
    <message>
        <source>Subtitle file of part 2</source>
        <translation>Untertiteldatei von Teil 2</translation>
    </message>
    <message>
        <source>Choose the subtitle file of part 2</source>
        <translation>Untertiteldatei von Teil 2 wählen</translation>
    </message>
    <message>
        <source>Offset of part 2</source>
        <translation>Versatz von Teil 2</translation>
    </message>
    <message>
        <source>Read the offset from part 1&apos;s video</source>
        <translation>Versatz aus dem Video von Teil 1 lesen</translation>
    </message>
    <message>
        <source>Synchronisation points</source>
        <translation>Abgleichpunkte</translation>
    </message>
    <message>
        <source>Current times of the numbered points</source>
        <translation>Aktuelle Zeiten der nummerierten Punkte</translation>
    </message>
    <message>
        <source>Points :</source>
        <translation>Punkte:</translation>
    </message>
    <message>
        <source>Join</source>
        <translation>Anfügen</translation>
    </message>
    <message>
        <source>Part 2&apos;s subtitles follow part 1&apos;s, moved by the offset</source>
        <translation>Die Untertitel von Teil 2 folgen denen von Teil 1, um den Versatz verschoben</translation>
    </message>
    <message>
        <source>Part 2 :</source>
        <translation>Teil 2:</translation>
    </message>
    <message>
        <source>Open the subtitle file of part 2</source>
        <translation>Untertiteldatei von Teil 2 öffnen</translation>
    </message>
    <message>
        <source>Offset :</source>
        <translation>Ab:</translation>
    </message>
    <message>
        <source>Offset of part 2, h:m:s.f: the length of part 1&apos;s video</source>
        <translation>Versatz von Teil 2, h:m:s.f: die Länge des Videos von Teil 1</translation>
    </message>
    <message>
        <source>Read the offset from the length of part 1&apos;s video</source>
        <translation>Versatz aus der Länge des Videos von Teil 1 lesen</translation>
    </message>
    <message>
        <source>Synchronization</source>
        <translation>Abgleich</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Tivoran will show a summary of all errors at the end.</source>
        <translation>Tivoran zeigt am Ende eine Übersicht aller Fehler.</translation>
    </message>
    <message>
        <source>Do you want to enter a correct value ?</source>
        <translation>Möchten Sie einen richtigen Wert eingeben?</translation>
    </message>
    <message>
        <source>Correction</source>
        <translation>Korrektur</translation>
    </message>
    <message>
        <source>Please enter a new value</source>
        <translation>Bitte geben Sie einen neuen Wert ein</translation>
    </message>
    <message>
        <source>Still incorrect !</source>
        <translation>Immer noch falsch!</translation>
    </message>
    <message>
        <source>Retry ?</source>
        <translation>Erneut versuchen?</translation>
    </message>
    <message>
        <source>Do you want to continue ?</source>
        <translation>Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>File name error !</source>
        <translation>Fehler im Dateinamen!</translation>
    </message>
    <message>
        <source>Source file does not exist</source>
        <translation>Die Quelldatei existiert nicht</translation>
    </message>
    <message>
        <source>Source and Target files must be different !</source>
        <translation>Quell- und Zieldatei müssen verschieden sein!</translation>
    </message>
    <message>
        <source>Target files must be different !</source>
        <translation>Die Zieldateien müssen verschieden sein!</translation>
    </message>
    <message>
        <source>Incorrect time format</source>
        <translation>Ungültiges Zeitformat</translation>
    </message>
    <message>
        <source>Cannot autodetect last ref. time</source>
        <translation>Die Endzeit kann nicht ermittelt werden</translation>
    </message>
    <message>
        <source>Please choose source and target files !</source>
        <translation>Bitte wählen Sie Quell- und Zieldatei!</translation>
    </message>
    <message>
        <source>[CUT] line not found !</source>
        <translation>[CUT]-Zeile nicht gefunden!</translation>
    </message>
    <message>
        <source>No target was written.</source>
        <translation>Es wurde keine Zieldatei geschrieben.</translation>
    </message>
    <message>
        <source>The result holds no subtitle.</source>
        <translation>Das Ergebnis enthält keinen Untertitel.</translation>
    </message>
    <message>
        <source>User break ! </source>
        <translation>Vom Benutzer abgebrochen!</translation>
    </message>
    <message>
        <source>Warning ! Probably not a valid SUB file !</source>
        <translation>Warnung! Wahrscheinlich keine gültige SUB-Datei!</translation>
    </message>
    <message>
        <source>Out of memory: the job was stopped</source>
        <translation>Zu wenig Arbeitsspeicher: Der Auftrag wurde abgebrochen</translation>
    </message>
    <message>
        <source>No text editor is set on this desktop: choose a default application for plain text (text/plain) in the desktop&apos;s settings.</source>
        <translation>Auf diesem Desktop ist kein Texteditor eingestellt: Wählen Sie in den Einstellungen des Desktops eine Standardanwendung für einfachen Text (text/plain).</translation>
    </message>
    <message>
        <source>Checking SubRip file integrity</source>
        <translation>SubRip-Datei wird auf Fehler geprüft</translation>
    </message>
    <message>
        <source>Error in SubRip times</source>
        <translation>Fehler in den SubRip-Zeiten</translation>
    </message>
    <message>
        <source>Source and destination have the same format !</source>
        <translation>Quelle und Ziel haben dasselbe Format!</translation>
    </message>
    <message>
        <source>Unknown source file !</source>
        <translation>Unbekannte Quelldatei!</translation>
    </message>
    <message>
        <source>Job done.</source>
        <translation>Auftrag erledigt.</translation>
    </message>
    <message>
        <source>Do you want to confirm each detection ? </source>
        <translation>Möchten Sie jeden Fund einzeln bestätigen?</translation>
    </message>
    <message>
        <source>Warning choosing &quot;NO&quot; can lead to errors !</source>
        <translation>Warnung: Mit „Nein“ kann es zu Fehlern kommen!</translation>
    </message>
    <message>
        <source>No video stream found !</source>
        <translation>Kein Videostrom gefunden!</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Zu wenig Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Please choose a source file to edit !</source>
        <translation>Bitte wählen Sie eine Quelldatei zum Bearbeiten!</translation>
    </message>
    <message>
        <source>Cannot edit the source:</source>
        <translation>Die Quelle kann nicht bearbeitet werden:</translation>
    </message>
    <message>
        <source>The source frame rate is 0: the frame numbers of the MicroDVD lines cannot be turned into times</source>
        <translation>Die Bildrate der Quelle ist 0: Die Bildnummern der MicroDVD-Zeilen lassen sich nicht in Zeiten umrechnen</translation>
    </message>
    <message>
        <source>Job finished :) </source>
        <translation>Auftrag abgeschlossen :)</translation>
    </message>
    <message>
        <source>** Do not forget to remove [CUT] line(s) in source file ! **</source>
        <translation>** Vergessen Sie nicht, die [CUT]-Zeile(n) aus der Quelldatei zu entfernen! **</translation>
    </message>
    <message>
        <source>Cannot find source file !</source>
        <translation>Die Quelldatei wurde nicht gefunden!</translation>
    </message>
    <message>
        <source>End of file met !</source>
        <translation>Ende der Datei erreicht!</translation>
    </message>
    <message>
        <source>Cannot find Reference Time.</source>
        <translation>Keine Referenzzeit gefunden.</translation>
    </message>
    <message>
        <source>The target file name is empty</source>
        <translation>Der Name der Zieldatei ist leer</translation>
    </message>
    <message>
        <source>Is Part2 overlapping Part1 ?</source>
        <translation>Überschneidet sich Teil 2 mit Teil 1?</translation>
    </message>
    <message>
        <source>Part2</source>
        <translation>Teil 2</translation>
    </message>
    <message>
        <source>Cut at the end of part 1, as if part 2 did not overlap ?</source>
        <translation>Am Ende von Teil 1 schneiden, als ob sich Teil 2 nicht überschneidet?</translation>
    </message>
    <message>
        <source>CUT line(s) added - click on GO now !</source>
        <translation>CUT-Zeile(n) eingefügt – klicken Sie jetzt auf GO!</translation>
    </message>
    <message>
        <source>Sorry, unable to add CUT line(s)</source>
        <translation>CUT-Zeile(n) konnten leider nicht eingefügt werden</translation>
    </message>
    <message>
        <source>Line %1 of %2: the frame number %3 is too large to be read.</source>
        <translation>Zeile %1 von %2: Die Bildnummer %3 ist zu groß, um gelesen zu werden.</translation>
    </message>
    <message>
        <source>binary data, not text</source>
        <translation>Binärdaten, kein Text</translation>
    </message>
    <message>
        <source>an HTML page</source>
        <translation>eine HTML-Seite</translation>
    </message>
    <message>
        <source>a %1 file</source>
        <translation>eine %1-Datei</translation>
    </message>
    <message>
        <source>an %1 file</source>
        <translation>eine %1-Datei</translation>
    </message>
    <message>
        <source>The source is %1.</source>
        <translation>Die Quelle ist %1.</translation>
    </message>
    <message>
        <source>Tivoran reads %1 files.</source>
        <translation>Tivoran liest %1-Dateien.</translation>
    </message>
    <message>
        <source>The value %1 does not fit a 32-bit time</source>
        <translation>Der Wert %1 passt in keine 32-Bit-Zeit</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a SubRip time line</source>
        <translation>„%1“ ist keine SubRip-Zeitzeile</translation>
    </message>
    <message>
        <source>%1 is not a numerical value !</source>
        <translation>%1 ist kein Zahlenwert!</translation>
    </message>
    <message>
        <source>%1 looks like an incorrect SubViewer time information.</source>
        <translation>%1 sieht nach einer fehlerhaften SubViewer-Zeitangabe aus.</translation>
    </message>
    <message>
        <source>%1 already exists</source>
        <translation>%1 existiert bereits</translation>
    </message>
    <message>
        <source>Source Frame rate out of normal range !</source>
        <translation>Bildrate der Quelle außerhalb des üblichen Bereichs!</translation>
    </message>
    <message>
        <source>Invalid Source Frame Rate !</source>
        <translation>Ungültige Bildrate der Quelle!</translation>
    </message>
    <message>
        <source>Target Frame rate out of normal range !</source>
        <translation>Bildrate des Ziels außerhalb des üblichen Bereichs!</translation>
    </message>
    <message>
        <source>Invalid Target Frame Rate !</source>
        <translation>Ungültige Bildrate des Ziels!</translation>
    </message>
    <message>
        <source>Invalid coefficient !</source>
        <translation>Ungültiger Faktor!</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number greater than 0</source>
        <translation>„%1“ ist keine Zahl größer als 0</translation>
    </message>
    <message>
        <source>Invalid delay !</source>
        <translation>Ungültige Verlängerung!</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number of seconds greater than 0</source>
        <translation>„%1“ ist keine Anzahl Sekunden größer als 0</translation>
    </message>
    <message>
        <source>Invalid last ref. time !</source>
        <translation>Ungültige Endzeit!</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be later than 00:00:00.00</source>
        <translation>„%1“ muss später als 00:00:00.00 sein</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a time written hh:mm:ss.cc</source>
        <translation>„%1“ ist keine Zeit der Form hh:mm:ss.cc</translation>
    </message>
    <message>
        <source>The detected last ref. time is %1: the frame rate cannot be changed toward a desired last time</source>
        <translation>Die erkannte Endzeit ist %1: Die Bildrate kann nicht auf eine Soll-Endzeit hin geändert werden</translation>
    </message>
    <message>
        <source>Please choose the subtitle file of part 2 !</source>
        <translation>Bitte wählen Sie die Untertiteldatei von Teil 2!</translation>
    </message>
    <message>
        <source>Part 2 &quot;%1&quot; does not exist</source>
        <translation>Teil 2 „%1“ existiert nicht</translation>
    </message>
    <message>
        <source>Part 2: %1</source>
        <translation>Teil 2: %1</translation>
    </message>
    <message>
        <source>The length of part 1&apos;s video &quot;%1&quot; cannot be read: %2.</source>
        <translation>Die Länge des Videos von Teil 1 „%1“ kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>The length of part 1&apos;s video &quot;%1&quot; cannot be read: %2</source>
        <translation>Die Länge des Videos von Teil 1 „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The length of part 1&apos;s video &quot;%1&quot; cannot be read: it holds no video stream.</source>
        <translation>Die Länge des Videos von Teil 1 „%1“ kann nicht gelesen werden: Es enthält keinen Videostrom.</translation>
    </message>
    <message>
        <source>The length of part 1&apos;s video &quot;%1&quot; cannot be read.</source>
        <translation>Die Länge des Videos von Teil 1 „%1“ kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Invalid offset of part 2 !</source>
        <translation>Ungültiger Versatz von Teil 2!</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a time written H:M:S[.F]</source>
        <translation>„%1“ ist keine Zeit der Form H:M:S[.F]</translation>
    </message>
    <message>
        <source>Please give the offset of part 2 or the video of part 1 !</source>
        <translation>Bitte geben Sie den Versatz von Teil 2 oder das Video von Teil 1 an!</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>Zeile %1</translation>
    </message>
    <message>
        <source>lines %1</source>
        <translation>Zeilen %1</translation>
    </message>
    <message>
        <source>%1 line before the first subtitle was not a subtitle and was skipped.</source>
        <translation>%1 Zeile vor dem ersten Untertitel war kein Untertitel und wurde übersprungen.</translation>
    </message>
    <message>
        <source>%1 lines before the first subtitle were not subtitles and were skipped.</source>
        <translation>%1 Zeilen vor dem ersten Untertitel waren keine Untertitel und wurden übersprungen.</translation>
    </message>
    <message>
        <source>%1 subtitle started before 0 and now starts at 0.</source>
        <translation>%1 Untertitel begann vor 0 und beginnt jetzt bei 0.</translation>
    </message>
    <message>
        <source>%1 subtitles started before 0 and now start at 0.</source>
        <translation>%1 Untertitel begannen vor 0 und beginnen jetzt bei 0.</translation>
    </message>
    <message>
        <source>%1 subtitle ended before 0 and was left out.</source>
        <translation>%1 Untertitel endete vor 0 und wurde weggelassen.</translation>
    </message>
    <message>
        <source>%1 subtitles ended before 0 and were left out.</source>
        <translation>%1 Untertitel endeten vor 0 und wurden weggelassen.</translation>
    </message>
    <message>
        <source>%1 subtitle could not be read and was left out: the time line on %2.</source>
        <translation>%1 Untertitel konnte nicht gelesen werden und wurde weggelassen: die Zeitzeile in %2.</translation>
    </message>
    <message>
        <source>%1 subtitles could not be read and were left out: the time lines on %2.</source>
        <translation>%1 Untertitel konnten nicht gelesen werden und wurden weggelassen: die Zeitzeilen in %2.</translation>
    </message>
    <message>
        <source>%1 subtitle could not be read and was copied as it stands: the time line on %2.</source>
        <translation>%1 Untertitel konnte nicht gelesen werden und wurde unverändert übernommen: die Zeitzeile in %2.</translation>
    </message>
    <message>
        <source>%1 subtitles could not be read and were copied as it stands: the time lines on %2.</source>
        <translation>%1 Untertitel konnten nicht gelesen werden und wurden unverändert übernommen: die Zeitzeilen in %2.</translation>
    </message>
    <message>
        <source>%1 subtitle could not be read and was left out:</source>
        <translation>%1 Untertitel konnte nicht gelesen werden und wurde weggelassen:</translation>
    </message>
    <message>
        <source>%1 subtitles could not be read and were left out:</source>
        <translation>%1 Untertitel konnten nicht gelesen werden und wurden weggelassen:</translation>
    </message>
    <message>
        <source>%1 subtitle ends before it starts: %2.</source>
        <translation>%1 Untertitel endet, bevor er beginnt: %2.</translation>
    </message>
    <message>
        <source>%1 subtitles end before they start: %2.</source>
        <translation>%1 Untertitel enden, bevor sie beginnen: %2.</translation>
    </message>
    <message>
        <source>Tivoran encountered probable errors in %1 on line :</source>
        <translation>Tivoran hat in %1 wahrscheinliche Fehler gefunden, in Zeile:</translation>
    </message>
    <message>
        <source>%1 subtitle was moved before 0 and left out.</source>
        <translation>%1 Untertitel wurde vor 0 verschoben und weggelassen.</translation>
    </message>
    <message>
        <source>%1 subtitles were moved before 0 and left out.</source>
        <translation>%1 Untertitel wurden vor 0 verschoben und weggelassen.</translation>
    </message>
    <message>
        <source>No subtitle was found in %1.</source>
        <translation>In %1 wurde kein Untertitel gefunden.</translation>
    </message>
    <message>
        <source>Cannot find the reference subtitle file %1</source>
        <translation>Die Referenz-Untertiteldatei %1 wurde nicht gefunden</translation>
    </message>
    <message>
        <source>%1 is not a subtitle file Tivoran reads (%2)</source>
        <translation>%1 ist keine Untertiteldatei, die Tivoran liest (%2)</translation>
    </message>
    <message>
        <source>%1 holds %2 subtitles with text: at least %3 are needed to line them up with %4.</source>
        <translation>%1 enthält %2 Untertitel mit Text: Mindestens %3 sind nötig, um sie an %4 auszurichten.</translation>
    </message>
    <message>
        <source>Cannot find the film %1</source>
        <translation>Der Film %1 wurde nicht gefunden</translation>
    </message>
    <message>
        <source>confidence %1 %</source>
        <translation>Sicherheit %1 %</translation>
    </message>
    <message>
        <source>%1 could not be lined up with %2 clearly better than chance (%3); forced, the job writes it anyway.</source>
        <translation>%1 ließ sich nicht deutlich besser als zufällig an %2 ausrichten (%3); erzwungen schreibt der Auftrag sie trotzdem.</translation>
    </message>
    <message>
        <source>%1 (no better than chance; written as forced)</source>
        <translation>%1 (nicht besser als zufällig; wie erzwungen geschrieben)</translation>
    </message>
    <message>
        <source>line %1: the times %2 cannot be read</source>
        <translation>Zeile %1: Die Zeiten %2 können nicht gelesen werden</translation>
    </message>
    <message>
        <source>line %1: %2 is no cue</source>
        <translation>Zeile %1: %2 ist kein Untertitel</translation>
    </message>
    <message>
        <source>line %1: %2 follows no time line</source>
        <translation>Zeile %1: %2 folgt auf keine Zeitzeile</translation>
    </message>
    <message>
        <source>line %1: the time %2 cannot be read</source>
        <translation>Zeile %1: Die Zeit %2 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>line %1: %2 holds no time</source>
        <translation>Zeile %1: %2 enthält keine Zeit</translation>
    </message>
    <message>
        <source>&apos;%1&apos; cannot be read</source>
        <translation>„%1“ kann nicht gelesen werden</translation>
    </message>
    <message>
        <source> please check</source>
        <translation> bitte prüfen</translation>
    </message>
    <message>
        <source>%1 is not a format Tivoran writes.</source>
        <translation>%1 ist kein Format, das Tivoran schreibt.</translation>
    </message>
    <message>
        <source>The joined time %1 does not fit a 32-bit time</source>
        <translation>Die angefügte Zeit %1 passt in keine 32-Bit-Zeit</translation>
    </message>
    <message>
        <source>Part 2 %1: %2</source>
        <translation>Teil 2 %1: %2</translation>
    </message>
    <message>
        <source>No subtitle was found in part 2 %1.</source>
        <translation>In Teil 2 %1 wurde kein Untertitel gefunden.</translation>
    </message>
    <message>
        <source>No subtitle was found in part 1 %1.</source>
        <translation>In Teil 1 %1 wurde kein Untertitel gefunden.</translation>
    </message>
    <message>
        <source>%1 follows %2, moved by %3.</source>
        <translation>%1 folgt auf %2, verschoben um %3.</translation>
    </message>
    <message>
        <source>two points at least are needed to synchronise</source>
        <translation>zum Abgleichen sind mindestens zwei Punkte nötig</translation>
    </message>
    <message>
        <source>the points %1 and %2 start from the same time</source>
        <translation>die Punkte %1 und %2 gehen von derselben Zeit aus</translation>
    </message>
    <message>
        <source>the point %1 runs the map backwards: it comes after %2 in the source but would be shown at the same time</source>
        <translation>der Punkt %1 kehrt die Abbildung um: Er kommt in der Quelle nach %2, würde aber zur selben Zeit gezeigt</translation>
    </message>
    <message>
        <source>the point %1 runs the map backwards: it comes after %2 in the source but would be shown before it</source>
        <translation>der Punkt %1 kehrt die Abbildung um: Er kommt in der Quelle nach %2, würde aber davor gezeigt</translation>
    </message>
    <message>
        <source>The synchronised time %1 does not fit a 32-bit time</source>
        <translation>Die abgeglichene Zeit %1 passt in keine 32-Bit-Zeit</translation>
    </message>
    <message>
        <source>The point %1 for %2 %3.</source>
        <translation>Der Punkt %1 für %2: %3.</translation>
    </message>
    <message>
        <source>is not OLD=NEW</source>
        <translation>hat nicht die Form ALT=NEU</translation>
    </message>
    <message>
        <source>names no subtitle: %1 is not # and a number from 1</source>
        <translation>nennt keinen Untertitel: %1 ist nicht # mit einer Zahl ab 1</translation>
    </message>
    <message>
        <source>names subtitle %1, but the source holds %2 subtitles with text</source>
        <translation>nennt Untertitel %1, aber die Quelle enthält %2 Untertitel mit Text</translation>
    </message>
    <message>
        <source>has the old time %1, which is not H:M:S[.F] or #N</source>
        <translation>hat die alte Zeit %1, die nicht die Form H:M:S[.F] oder #N hat</translation>
    </message>
    <message>
        <source>has the new time %1, which is not H:M:S[.F]</source>
        <translation>hat die neue Zeit %1, die nicht die Form H:M:S[.F] hat</translation>
    </message>
    <message>
        <source>%1 was not synchronised: %2.</source>
        <translation>%1 wurde nicht abgeglichen: %2.</translation>
    </message>
    <message>
        <source>The shifted time %1 does not fit a 32-bit time</source>
        <translation>Die verschobene Zeit %1 passt in keine 32-Bit-Zeit</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>„%1“ ist keine gültige ganze Zahl</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is too large to be a subtitle file</source>
        <translation>„%1“ ist zu groß für eine Untertiteldatei</translation>
    </message>
    <message>
        <source>I/O error: cannot open &quot;%1&quot;: %2</source>
        <translation>E/A-Fehler: „%1“ kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>I/O error: cannot create &quot;%1&quot;: %2</source>
        <translation>E/A-Fehler: „%1“ kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>I/O error: cannot read &quot;%1&quot;: %2</source>
        <translation>E/A-Fehler: „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>I/O error: cannot write &quot;%1&quot;: %2</source>
        <translation>E/A-Fehler: „%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>I/O error: cannot replace &quot;%1&quot;: %2</source>
        <translation>E/A-Fehler: „%1“ kann nicht ersetzt werden: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is too large to be a subtitle file (%2 MiB; the limit is %3 MiB)</source>
        <translation>„%1“ ist zu groß für eine Untertiteldatei (%2 MiB; die Grenze liegt bei %3 MiB)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a regular file</source>
        <translation>„%1“ ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a folder, not a subtitle file</source>
        <translation>„%1“ ist ein Ordner, keine Untertiteldatei</translation>
    </message>
    <message>
        <source>I/O error: cannot create &quot;%1&quot;: it is not a regular file</source>
        <translation>E/A-Fehler: „%1“ kann nicht angelegt werden: Es ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>too few subtitles to synchronise: %1 (at least %2 are needed)</source>
        <translation>zu wenige Untertitel zum Abgleichen: %1 (mindestens %2 sind nötig)</translation>
    </message>
    <message>
        <source>no speech found in %1</source>
        <translation>keine Sprache in %1 gefunden</translation>
    </message>
    <message>
        <source>the subtitles are never shown (every cue ends before it starts)</source>
        <translation>die Untertitel werden nie gezeigt (jeder endet, bevor er beginnt)</translation>
    </message>
    <message>
        <source>%1: too few subtitles to synchronise with: %2 (at least %3 are needed)</source>
        <translation>%1: zu wenige Untertitel, um daran abzugleichen: %2 (mindestens %3 sind nötig)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>the file cannot be opened</source>
        <translation>die Datei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>not a file</source>
        <translation>keine Datei</translation>
    </message>
    <message>
        <source>unusable sample rate %1</source>
        <translation>unbrauchbare Abtastrate %1</translation>
    </message>
    <message>
        <source>the sound cannot be decoded: libavcodec or libswresample is not installed</source>
        <translation>der Ton kann nicht dekodiert werden: libavcodec oder libswresample ist nicht installiert</translation>
    </message>
    <message>
        <source>not a film that can be read (%1)</source>
        <translation>kein lesbarer Film (%1)</translation>
    </message>
    <message>
        <source>the film has no audio stream</source>
        <translation>der Film hat keine Tonspur</translation>
    </message>
    <message>
        <source>the film has no audio stream %1 (it has %2, counted from 0)</source>
        <translation>der Film hat keine Tonspur %1 (er hat %2, gezählt ab 0)</translation>
    </message>
    <message>
        <source>no decoder for the film&apos;s sound</source>
        <translation>kein Dekoder für den Ton des Films</translation>
    </message>
    <message>
        <source>the film&apos;s sound cannot be decoded (%1)</source>
        <translation>der Ton des Films kann nicht dekodiert werden (%1)</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>zu wenig Arbeitsspeicher</translation>
    </message>
    <message>
        <source>the film&apos;s sound cannot be converted</source>
        <translation>der Ton des Films kann nicht umgewandelt werden</translation>
    </message>
    <message>
        <source>the film&apos;s audio stream holds no sound that can be decoded</source>
        <translation>die Tonspur des Films enthält keinen dekodierbaren Ton</translation>
    </message>
    <message>
        <source>The video stream of &quot;%1&quot; holds no frame</source>
        <translation>Der Videostrom von „%1“ enthält kein Bild</translation>
    </message>
    <message>
        <source>Part 2 NOT FOUND in part 1: %1.</source>
        <translation>Teil 2 in Teil 1 NICHT GEFUNDEN: %1.</translation>
    </message>
    <message>
        <source>The frame rate of &quot;%1&quot; cannot be read: its video stream gives %2 frames per %3 time units</source>
        <translation>Die Bildrate von „%1“ kann nicht gelesen werden: Sein Videostrom nennt %2 Bilder je %3 Zeiteinheiten</translation>
    </message>
    <message>
        <source>&quot;%1&quot; does not exist</source>
        <translation>„%1“ existiert nicht</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a folder, not a video file</source>
        <translation>„%1“ ist ein Ordner, keine Videodatei</translation>
    </message>
    <message>
        <source>no video stream can be read from part 1 &quot;%1&quot;</source>
        <translation>aus Teil 1 „%1“ kann kein Videostrom gelesen werden</translation>
    </message>
    <message>
        <source>no video stream can be read from part 2 &quot;%1&quot;</source>
        <translation>aus Teil 2 „%1“ kann kein Videostrom gelesen werden</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a folder, not a file</source>
        <translation>„%1“ ist ein Ordner, keine Datei</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>the events&apos; format line names no Start, End or Text field; the usual order is read</source>
        <translation>Die Format-Zeile der Ereignisse nennt kein Start-, End- oder Text-Feld; die übliche Reihenfolge wird gelesen</translation>
    </message>
    <message>
        <source>the dialogue line has %1 of the %2 fields of the events&apos; format</source>
        <translation>Die Dialogzeile hat %1 der %2 Felder des Formats der Ereignisse</translation>
    </message>
    <message>
        <source>the time %1 cannot be read</source>
        <translation>Die Zeit %1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>offset %1 s, factor %2</source>
        <translation>Versatz %1 s, Faktor %2</translation>
    </message>
    <message>
        <source>offset %1 s, factor %2 = %3</source>
        <translation>Versatz %1 s, Faktor %2 = %3</translation>
    </message>
    <message>
        <source>before %1 s: %2</source>
        <translation>vor %1 s: %2</translation>
    </message>
    <message>
        <source>from %1 s: %2</source>
        <translation>ab %1 s: %2</translation>
    </message>
    <message>
        <source>Part 2 %1 cannot be written as %2: convert it to %2 first, or join into a format Tivoran writes.</source>
        <translation>Teil 2 %1 kann nicht als %2 geschrieben werden: Wandeln Sie ihn zuerst in %2 um, oder fügen Sie die Teile in einem Format an, das Tivoran schreibt.</translation>
    </message>
    <message>
        <source>Part 2 %1 cannot be written as %2: convert it to %2 first, or join into SubViewer 2.0, MicroDVD, SubRip or SSA.</source>
        <translation>Teil 2 %1 kann nicht als %2 geschrieben werden: Wandeln Sie ihn zuerst in %2 um, oder fügen Sie die Teile in SubViewer 2.0, MicroDVD, SubRip oder SSA an.</translation>
    </message>
    <message>
        <source>A join writes %1 from parts read whole: convert part 1 %2 to it first.</source>
        <translation>Das Anfügen schreibt %1 nur aus ganz gelesenen Teilen: Wandeln Sie Teil 1 %2 zuerst in dieses Format um.</translation>
    </message>
    <message>
        <source>The job was stopped by a fault of Tivoran: %1</source>
        <translation>Der Auftrag wurde durch einen Fehler von Tivoran abgebrochen: %1</translation>
    </message>
    <message>
        <source>Part 2 %1 orders its events&apos; fields otherwise than part 1 %2: join them into another format.</source>
        <translation>Teil 2 %1 ordnet die Felder seiner Ereignisse anders als Teil 1 %2: Fügen Sie die Teile in einem anderen Format an.</translation>
    </message>
</context>
</TS>
