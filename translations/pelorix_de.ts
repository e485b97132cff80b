<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
  <context>
    <name>Console</name>
    <message>
      <source> (y/N) </source>
      <translation> (j/N) </translation>
    </message>
    <message>
      <source>Password for %1: </source>
      <translation>Passwort für %1: </translation>
    </message>
    <message>
      <source>Password: </source>
      <translation>Passwort: </translation>
    </message>
    <message>
      <source>Retype password for verification: </source>
      <translation>Passwort zur Bestätigung wiederholen: </translation>
    </message>
    <message>
      <source>Retype password: </source>
      <translation>Passwort wiederholen: </translation>
    </message>
    <message>
      <source>Save password (Y/n): </source>
      <translation>Passwort speichern (J/n): </translation>
    </message>
    <message>
      <source>Save password (y/N): </source>
      <translation>Passwort speichern (j/N): </translation>
    </message>
    <message>
      <source>Select a destination folder</source>
      <translation>Zielordner wählen</translation>
    </message>
    <message>
      <source>Set a password: </source>
      <translation>Passwort festlegen: </translation>
    </message>
    <message>
      <source>Type password: </source>
      <translation>Passwort eingeben: </translation>
    </message>
    <message>
      <source>y</source>
      <comment>the short answer yes</comment>
      <translation>j</translation>
    </message>
    <message>
      <source>yes</source>
      <comment>the answer yes</comment>
      <translation>ja</translation>
    </message>
  </context>
  <context>
    <name>EntryName</name>
    <message>
      <source>(no name)</source>
      <translation>(ohne Namen)</translation>
    </message>
  </context>
  <context>
    <name>ExtractJob</name>
    <message>
      <source>%1 %2.</source>
      <translation>%1 %2.</translation>
    </message>
    <message>
      <source>%1 (%2).</source>
      <translation>%1 (%2).</translation>
    </message>
    <message>
      <source>Unknown error trying to process %1</source>
      <translation>Unbekannter Fehler beim Verarbeiten von %1</translation>
    </message>
  </context>
  <context>
    <name>FileError</name>
    <message>
      <source>%1 is a folder, not a file.</source>
      <translation>%1 ist ein Ordner, keine Datei.</translation>
    </message>
    <message>
      <source>%1 was not found.</source>
      <translation>%1 wurde nicht gefunden.</translation>
    </message>
    <message>
      <source>Access to %1 was denied.</source>
      <translation>Zugriff verweigert: %1.</translation>
    </message>
    <message>
      <source>An error occurred while accessing %1: %2.</source>
      <translation>Fehler beim Zugriff (%1): %2.</translation>
    </message>
    <message>
      <source>Disk full while accessing %1.</source>
      <translation>Datenträger voll: %1.</translation>
    </message>
  </context>
  <context>
    <name>FreeSpace</name>
    <message>
      <source>%1 bytes</source>
      <translation>%1 Bytes</translation>
    </message>
    <message>
      <source>Not enough free space in %1: the archive's files need %2, %3 are free.</source>
      <translation>Nicht genug freier Speicher (%1): Die Dateien des Archivs brauchen %2, frei sind %3.</translation>
    </message>
  </context>
  <context>
    <name>JobDone</name>
    <message numerus="yes">
      <source>%1 earlier files were moved to the Trash.</source>
      <translation>
        <numerusform>%1 frühere Datei wurde in den Papierkorb verschoben.</numerusform>
        <numerusform>%1 frühere Dateien wurden in den Papierkorb verschoben.</numerusform>
      </translation>
    </message>
    <message>
      <source>1 earlier file was moved to the Trash.</source>
      <translation>1 frühere Datei wurde in den Papierkorb verschoben.</translation>
    </message>
    <message>
      <source>Created %1, %2</source>
      <translation>%1 erstellt, %2</translation>
    </message>
    <message numerus="yes">
      <source>Extracted %1 files to %2</source>
      <translation>
        <numerusform>%1 Datei nach %2 entpackt</numerusform>
        <numerusform>%1 Dateien nach %2 entpackt</numerusform>
      </translation>
    </message>
    <message>
      <source>Extracted 1 file to %1</source>
      <translation>1 Datei nach %1 entpackt</translation>
    </message>
    <message>
      <source>Show the files</source>
      <translation>Dateien anzeigen</translation>
    </message>
  </context>
  <context>
    <name>Launcher</name>
    <message>
      <source>%1: %2</source>
      <translation>%1: %2</translation>
    </message>
    <message>
      <source>%1: cannot be written</source>
      <translation>%1: kann nicht geschrieben werden</translation>
    </message>
    <message>
      <source>%1: left alone, it cannot be read</source>
      <translation>%1: unverändert gelassen, die Datei kann nicht gelesen werden</translation>
    </message>
    <message>
      <source>%1: left alone, it holds no &lt;actions&gt; list</source>
      <translation>%1: unverändert gelassen, die Datei enthält keine &lt;actions&gt;-Liste</translation>
    </message>
    <message>
      <source>%1: left alone, it links to nothing</source>
      <translation>%1: unverändert gelassen, die Verknüpfung zeigt ins Leere</translation>
    </message>
    <message>
      <source>%1: left alone, not written by pelorix-menu</source>
      <translation>%1: unverändert gelassen, nicht von pelorix-menu geschrieben</translation>
    </message>
    <message>
      <source>An item with an empty name was selected.</source>
      <translation>Ein Objekt mit leerem Namen wurde ausgewählt.</translation>
    </message>
    <message>
      <source>Cannot create a list file: %1</source>
      <translation>Die Listendatei kann nicht angelegt werden: %1</translation>
    </message>
    <message>
      <source>Cannot find the full path of "%1": %2</source>
      <translation>Der vollständige Pfad von „%1“ lässt sich nicht ermitteln: %2</translation>
    </message>
    <message>
      <source>Cannot start %1: %2</source>
      <translation>%1 kann nicht gestartet werden: %2</translation>
    </message>
    <message>
      <source>Cannot start pelorix: %1</source>
      <translation>pelorix kann nicht gestartet werden: %1</translation>
    </message>
    <message>
      <source>Cannot write the list file: %1</source>
      <translation>Die Listendatei kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
      <source>No item was selected for %1.</source>
      <translation>Für %1 wurde nichts ausgewählt.</translation>
    </message>
    <message>
      <source>Pelorix cannot take the item "%1": names holding "*" or a line break cannot be passed to it. Rename the item and try again.</source>
      <translation>Pelorix kann „%1“ nicht übernehmen: Namen mit „*“ oder einem Zeilenumbruch lassen sich nicht übergeben. Benennen Sie das Objekt um und versuchen Sie es erneut.</translation>
    </message>
    <message>
      <source>Unknown verb "%1".</source>
      <translation>Unbekanntes Verb „%1“.</translation>
    </message>
    <message>
      <source>changed %1</source>
      <translation>geändert: %1</translation>
    </message>
    <message>
      <source>left alone, it is not a Nemo actions layout (an object with a "toplevel" list)</source>
      <translation>unverändert gelassen, die Datei ist kein Aktionslayout von Nemo (ein Objekt mit einer „toplevel“-Liste)</translation>
    </message>
    <message>
      <source>left alone, it is not valid JSON (%1 at offset %2)</source>
      <translation>unverändert gelassen, die Datei ist kein gültiges JSON (%1 an Position %2)</translation>
    </message>
    <message>
      <source>usage: pelorix-menu VERB ITEM...
       pelorix-menu ARCHIVE
       pelorix-menu --install-menus | --remove-menus
VERB is one of ?Zip? ?Compress? ?ZipTo? ?ZipWithMPW? ?UnpackHere? ?UnpackToFolder?
?UnpackTo? ?Decompress? ?Test?
</source>
      <comment>the command lines and the verbs stay as they are</comment>
      <translation>Aufruf: pelorix-menu VERB OBJEKT...
        pelorix-menu ARCHIV
        pelorix-menu --install-menus | --remove-menus
VERB ist eines von ?Zip? ?Compress? ?ZipTo? ?ZipWithMPW? ?UnpackHere? ?UnpackToFolder?
?UnpackTo? ?Decompress? ?Test?
</translation>
    </message>
  </context>
  <context>
    <name>MPWDialog</name>
    <message>
      <source>Cancel</source>
      <translation>Abbrechen</translation>
    </message>
    <message>
      <source>OK</source>
      <translation>OK</translation>
    </message>
    <message>
      <source>Passwords do not match</source>
      <translation>Die Passwörter stimmen nicht überein</translation>
    </message>
    <message>
      <source>Retype password</source>
      <translation>Passwort wiederholen</translation>
    </message>
    <message>
      <source>Save password</source>
      <translation>Passwort speichern</translation>
    </message>
    <message>
      <source>Set a password</source>
      <translation>Ein Passwort festlegen</translation>
    </message>
    <message>
      <source>You must choose a password</source>
      <translation>Sie müssen ein Passwort wählen</translation>
    </message>
    <message>
      <source>You must fill in both password fields</source>
      <translation>Sie müssen beide Passwortfelder ausfüllen</translation>
    </message>
    <message>
      <source>You must retype password for verification</source>
      <translation>Sie müssen das Passwort zur Bestätigung wiederholen</translation>
    </message>
    <message>
      <source>You only have to do this once!
But you can change it when you select "Compress to ZIP…"</source>
      <translation>Das müssen Sie nur einmal tun!
Ändern können Sie es aber, wenn Sie „In ZIP komprimieren…“ wählen</translation>
    </message>
  </context>
  <context>
    <name>ManPage</name>
    <message>
      <source>start pelorix on a file manager's selection</source>
      <translation>pelorix mit der Auswahl eines Dateimanagers starten</translation>
    </message>
    <message>
      <source>zip files into one archive, or unpack or test a ZIP or RAR archive</source>
      <translation>Dateien in ein Archiv packen oder ein ZIP- oder RAR-Archiv entpacken oder prüfen</translation>
    </message>
  </context>
  <context>
    <name>Menu</name>
    <message>
      <source>Add to ZIP archive</source>
      <translation>Zu ZIP-Archiv hinzufügen</translation>
    </message>
    <message>
      <source>Archive Unpacker</source>
      <translation>Archiv-Entpacker</translation>
    </message>
    <message>
      <source>Check every entry of the archive</source>
      <translation>Jeden Eintrag des Archivs prüfen</translation>
    </message>
    <message>
      <source>Choose the archive's name, compression level and password</source>
      <translation>Name, Kompressionsstufe und Passwort des Archivs wählen</translation>
    </message>
    <message>
      <source>Choose the folder to unpack into</source>
      <translation>Den Ordner wählen, in den entpackt wird</translation>
    </message>
    <message>
      <source>Compress to ZIP…</source>
      <translation>In ZIP komprimieren…</translation>
    </message>
    <message>
      <source>Default profile</source>
      <translation>Standardprofil</translation>
    </message>
    <message>
      <source>Extract here</source>
      <translation>Hier entpacken</translation>
    </message>
    <message>
      <source>Extract to new folder</source>
      <translation>In neuen Ordner entpacken</translation>
    </message>
    <message>
      <source>Extract to…</source>
      <translation>Entpacken nach…</translation>
    </message>
    <message>
      <source>Test archive</source>
      <translation>Archiv prüfen</translation>
    </message>
    <message>
      <source>Unpack a ZIP or RAR archive next to itself</source>
      <translation>Ein ZIP- oder RAR-Archiv neben sich entpacken</translation>
    </message>
    <message>
      <source>Unpack the archive into a folder named after it</source>
      <translation>Das Archiv in einen nach ihm benannten Ordner entpacken</translation>
    </message>
    <message>
      <source>Unpack the archive next to itself</source>
      <translation>Das Archiv neben sich entpacken</translation>
    </message>
    <message>
      <source>Zip the selection into an archive named after it, beside it</source>
      <translation>Die Auswahl in ein nach ihr benanntes Archiv daneben packen</translation>
    </message>
    <message>
      <source>Zip the selection under the saved password</source>
      <translation>Die Auswahl mit dem gespeicherten Passwort packen</translation>
    </message>
    <message>
      <source>Zip with saved password</source>
      <translation>Mit gespeichertem Passwort packen</translation>
    </message>
  </context>
  <context>
    <name>MessageBoxes</name>
    <message numerus="yes">
      <source>%n more lines are in the details.</source>
      <translation>
        <numerusform>%n weitere Zeile steht in den Details.</numerusform>
        <numerusform>%n weitere Zeilen stehen in den Details.</numerusform>
      </translation>
    </message>
  </context>
  <context>
    <name>MethodDecoders</name>
    <message>
      <source>%1 needs %2 MiB of memory, more than the %3 MiB allowed</source>
      <translation>%1 braucht %2 MiB Speicher, mehr als die erlaubten %3 MiB</translation>
    </message>
    <message>
      <source>PPMd model damaged</source>
      <translation>PPMd-Modell beschädigt</translation>
    </message>
    <message>
      <source>PPMd needs %1 MiB of memory, which is not to be had</source>
      <translation>PPMd braucht %1 MiB Speicher, die nicht zu bekommen sind</translation>
    </message>
    <message>
      <source>PPMd order %1 is not valid</source>
      <translation>PPMd-Ordnung %1 ist ungültig</translation>
    </message>
    <message>
      <source>code length</source>
      <translation>Codelänge</translation>
    </message>
    <message>
      <source>distance</source>
      <translation>Distanz</translation>
    </message>
    <message>
      <source>invalid %1 code</source>
      <translation>ungültiger Code (%1)</translation>
    </message>
    <message>
      <source>invalid %1 data</source>
      <translation>ungültige %1-Daten</translation>
    </message>
    <message>
      <source>invalid PPMd code</source>
      <translation>ungültiger PPMd-Code</translation>
    </message>
    <message>
      <source>invalid Shannon-Fano tree</source>
      <translation>ungültiger Shannon-Fano-Baum</translation>
    </message>
    <message>
      <source>invalid Zstandard data (%1)</source>
      <translation>ungültige Zstandard-Daten (%1)</translation>
    </message>
    <message>
      <source>invalid bit length repeat</source>
      <translation>ungültige Wiederholung einer Bitlänge</translation>
    </message>
    <message>
      <source>invalid block type</source>
      <translation>ungültiger Blocktyp</translation>
    </message>
    <message>
      <source>invalid code -- missing end-of-block</source>
      <translation>ungültiger Code -- Blockende fehlt</translation>
    </message>
    <message>
      <source>invalid code lengths set</source>
      <translation>ungültige Codelängen</translation>
    </message>
    <message>
      <source>invalid distance too far back</source>
      <translation>ungültige Distanz, zu weit zurück</translation>
    </message>
    <message>
      <source>invalid distances set</source>
      <translation>ungültige Distanzcodes</translation>
    </message>
    <message>
      <source>invalid follower index</source>
      <translation>ungültiger Folgerindex</translation>
    </message>
    <message>
      <source>invalid follower set</source>
      <translation>ungültige Folgermenge</translation>
    </message>
    <message>
      <source>invalid literal/length code</source>
      <translation>ungültiger Literal-/Längencode</translation>
    </message>
    <message>
      <source>invalid literal/lengths set</source>
      <translation>ungültige Literal-/Längencodes</translation>
    </message>
    <message>
      <source>invalid shrink code</source>
      <translation>ungültiger Shrink-Code</translation>
    </message>
    <message>
      <source>invalid shrink code width</source>
      <translation>ungültige Shrink-Codebreite</translation>
    </message>
    <message>
      <source>invalid shrink control code</source>
      <translation>ungültiger Shrink-Steuercode</translation>
    </message>
    <message>
      <source>invalid stored block lengths</source>
      <translation>ungültige Längen eines ungepackten Blocks</translation>
    </message>
    <message>
      <source>length</source>
      <translation>Länge</translation>
    </message>
    <message>
      <source>literal</source>
      <translation>Literal</translation>
    </message>
    <message>
      <source>literal/length</source>
      <translation>Literal/Länge</translation>
    </message>
    <message>
      <source>method %1</source>
      <translation>Methode %1</translation>
    </message>
    <message>
      <source>not %1 data</source>
      <translation>keine %1-Daten</translation>
    </message>
    <message>
      <source>not enough memory for the decompressor</source>
      <translation>nicht genug Speicher für das Entpacken</translation>
    </message>
    <message>
      <source>the %1 data</source>
      <translation>die %1-Daten</translation>
    </message>
    <message>
      <source>the LZMA dictionary</source>
      <translation>das LZMA-Wörterbuch</translation>
    </message>
    <message>
      <source>the Zstandard window</source>
      <translation>das Zstandard-Fenster</translation>
    </message>
    <message>
      <source>the data are longer than the entry's size</source>
      <translation>die Daten sind länger, als der Eintrag angibt</translation>
    </message>
    <message>
      <source>the packed data end before the compressed stream does</source>
      <translation>die gepackten Daten enden vor dem komprimierten Datenstrom</translation>
    </message>
    <message>
      <source>too many length symbols</source>
      <translation>zu viele Längensymbole</translation>
    </message>
    <message>
      <source>unknown PPMd restoration method %1</source>
      <translation>unbekannte PPMd-Wiederherstellungsmethode %1</translation>
    </message>
    <message>
      <source>unsupported %1 options</source>
      <translation>nicht unterstützte %1-Optionen</translation>
    </message>
    <message>
      <source>unsupported LZMA properties</source>
      <translation>nicht unterstützte LZMA-Eigenschaften</translation>
    </message>
  </context>
  <context>
    <name>Output</name>
    <message>
      <source>the current folder</source>
      <translation>der aktuelle Ordner</translation>
    </message>
  </context>
  <context>
    <name>PassedOver</name>
    <message>
      <source>Passed over %1: a file or a symbolic link stands in its path.</source>
      <translation>%1 übersprungen: Eine Datei oder eine symbolische Verknüpfung steht in seinem Pfad.</translation>
    </message>
    <message>
      <source>Passed over %1: it is a device, a pipe or a socket, which are never created.</source>
      <translation>%1 übersprungen: Es ist ein Gerät, eine Pipe oder ein Socket, die nie angelegt werden.</translation>
    </message>
    <message>
      <source>Passed over %1: it is a link of a kind that is never created.</source>
      <translation>%1 übersprungen: Es ist eine Verknüpfung einer Art, die nie angelegt wird.</translation>
    </message>
    <message>
      <source>Passed over %1: it would replace the archive being read.</source>
      <translation>%1 übersprungen: Es würde das gelesene Archiv ersetzen.</translation>
    </message>
    <message>
      <source>Passed over %1: its name holds a NUL character.</source>
      <translation>%1 übersprungen: Sein Name enthält ein NUL-Zeichen.</translation>
    </message>
    <message>
      <source>Passed over %1: its name names no file.</source>
      <translation>%1 übersprungen: Sein Name benennt keine Datei.</translation>
    </message>
    <message>
      <source>Passed over %1: its path leads outside the destination folder.</source>
      <translation>%1 übersprungen: Sein Pfad führt aus dem Zielordner hinaus.</translation>
    </message>
    <message>
      <source>Passed over the link %1: its target %2 leads outside the destination folder.</source>
      <translation>Verknüpfung %1 übersprungen: Ihr Ziel %2 führt aus dem Zielordner hinaus.</translation>
    </message>
    <message>
      <source>Passed over the link %1: its target %2 was not extracted by this run.</source>
      <translation>Verknüpfung %1 übersprungen: Ihr Ziel %2 wurde in diesem Lauf nicht entpackt.</translation>
    </message>
  </context>
  <context>
    <name>PasswordDialog</name>
    <message>
      <source>Cancel</source>
      <translation>Abbrechen</translation>
    </message>
    <message>
      <source>OK</source>
      <translation>OK</translation>
    </message>
    <message>
      <source>Password</source>
      <translation>Passwort</translation>
    </message>
    <message>
      <source>Show password</source>
      <translation>Passwort anzeigen</translation>
    </message>
    <message>
      <source>Type a password</source>
      <translation>Geben Sie ein Passwort ein</translation>
    </message>
  </context>
  <context>
    <name>PelorixDlg</name>
    <message>
      <source>%1: The archive is either in unknown format or damaged</source>
      <translation>%1: Das Archiv hat ein unbekanntes Format oder ist beschädigt</translation>
    </message>
    <message>
      <source>Cancel</source>
      <translation>Abbrechen</translation>
    </message>
    <message>
      <source>Enter password for protected files</source>
      <translation>Passwort für geschützte Dateien eingeben</translation>
    </message>
    <message>
      <source>No folder selected</source>
      <translation>Kein Ordner ausgewählt</translation>
    </message>
    <message>
      <source>Password was incorrect<byte value="xd"/>
Please try again</source>
      <translation>Das Passwort war falsch<byte value="xd"/>
Bitte versuchen Sie es erneut</translation>
    </message>
    <message>
      <source>Test operation completed without errors</source>
      <translation>Prüfung ohne Fehler abgeschlossen</translation>
    </message>
    <message>
      <source>Unable to create folder: %1</source>
      <translation>Der Ordner kann nicht angelegt werden: %1</translation>
    </message>
    <message>
      <source>Unable to open needed temporary file: %1<byte value="xd"/>
</source>
      <translation>Die benötigte temporäre Datei kann nicht geöffnet werden: %1<byte value="xd"/>
</translation>
    </message>
  </context>
  <context>
    <name>ProgressText</name>
    <message>
      <source>%1 h %2 min left</source>
      <translation>noch %1 h %2 min</translation>
    </message>
    <message>
      <source>%1 min left</source>
      <translation>noch %1 min</translation>
    </message>
    <message>
      <source>%1 of %2</source>
      <translation>%1 von %2</translation>
    </message>
    <message>
      <source>%1 s left</source>
      <translation>noch %1 s</translation>
    </message>
    <message>
      <source>%1/s</source>
      <translation>%1/s</translation>
    </message>
    <message>
      <source>Archive: %1</source>
      <translation>Archiv: %1</translation>
    </message>
    <message>
      <source>Destination: %1</source>
      <translation>Ziel: %1</translation>
    </message>
    <message>
      <source>Extracting %1</source>
      <translation>%1 wird entpackt</translation>
    </message>
    <message>
      <source>Testing %1</source>
      <translation>%1 wird geprüft</translation>
    </message>
    <message>
      <source>Zipping to %1</source>
      <translation>%1 wird erstellt</translation>
    </message>
  </context>
  <context>
    <name>ProgressWindow</name>
    <message>
      <source>%1 %</source>
      <translation>%1 %</translation>
    </message>
    <message>
      <source>%1 % – Pelorix</source>
      <translation>%1 % – Pelorix</translation>
    </message>
    <message>
      <source>, </source>
      <comment>between the parts of the progress line</comment>
      <translation>, </translation>
    </message>
  </context>
  <context>
    <name>QGuiApplication</name>
    <message>
      <source>QT_LAYOUT_DIRECTION</source>
      <comment>Translate this string to the string 'LTR' in left-to-right languages or to 'RTL' in right-to-left languages (such as Hebrew and Arabic) to get proper widget layout.</comment>
      <translation>LTR</translation>
    </message>
  </context>
  <context>
    <name>QtDialogHost</name>
    <message>
      <source>OK</source>
      <translation>OK</translation>
    </message>
    <message>
      <source>Set Zip file to create</source>
      <translation>Zu erstellende ZIP-Datei festlegen</translation>
    </message>
    <message>
      <source>Zip (*.zip)</source>
      <translation>ZIP (*.zip)</translation>
    </message>
    <message>
      <source>Zip files (*.zip)</source>
      <translation>ZIP-Dateien (*.zip)</translation>
    </message>
  </context>
  <context>
    <name>QtFrontEnd</name>
    <message>
      <source>Select a destination folder</source>
      <translation>Zielordner wählen</translation>
    </message>
  </context>
  <context>
    <name>RarMessages</name>
    <message>
      <source>
%-20s - CRC failed</source>
      <translation>
%-20s - CRC-Fehler</translation>
    </message>
    <message>
      <source>
%-20s : packed data CRC failed in volume %s</source>
      <translation>
%-20s : CRC-Fehler der gepackten Daten im Teil %s</translation>
    </message>
    <message>
      <source>
%s - the file header is corrupt</source>
      <translation>
%s - der Dateikopf ist beschädigt</translation>
    </message>
    <message>
      <source>
CRC failed in the encrypted file %s. Corrupt file or wrong password.</source>
      <translation>
CRC-Fehler in der verschlüsselten Datei %s. Beschädigte Datei oder falsches Passwort.</translation>
    </message>
    <message>
      <source>
Cannot create %s</source>
      <translation>
%s kann nicht angelegt werden</translation>
    </message>
    <message>
      <source>
Cannot create directory %s</source>
      <translation>
Der Ordner %s kann nicht angelegt werden</translation>
    </message>
    <message>
      <source>
Cannot find volume %s</source>
      <translation>
Der Teil %s wurde nicht gefunden</translation>
    </message>
    <message>
      <source>
Cannot open %s</source>
      <translation>
%s kann nicht geöffnet werden</translation>
    </message>
    <message>
      <source>
Cannot read contents of %s</source>
      <translation>
Der Inhalt von %s kann nicht gelesen werden</translation>
    </message>
    <message>
      <source>
Cannot unpack %s: its dictionary of %d MiB is larger than the 64 MiB the decoder reads</source>
      <translation>
%s kann nicht entpackt werden: Sein Wörterbuch von %d MiB ist größer als die 64 MiB, die der Decoder liest</translation>
    </message>
    <message>
      <source>
Cannot unpack %s: the decoder could not be confined</source>
      <translation>
%s kann nicht entpackt werden: Der Decoder ließ sich nicht abschotten</translation>
    </message>
    <message>
      <source>
ERROR: Corrupt %s data block</source>
      <translation>
FEHLER: Beschädigter %s-Datenblock</translation>
    </message>
    <message>
      <source>
ERROR: Not enough disk space for %s.</source>
      <translation>
FEHLER: Nicht genug Platz auf dem Datenträger für %s.</translation>
    </message>
    <message>
      <source>
No files to extract</source>
      <translation>
Keine Dateien zum Entpacken</translation>
    </message>
    <message>
      <source>
Not enough memory to unpack %s: it needs %d MiB, more than this computer can give</source>
      <translation>
Nicht genug Speicher, um %s zu entpacken: Es braucht %d MiB, mehr als dieser Rechner bereitstellen kann</translation>
    </message>
    <message>
      <source>
The archive header is corrupt</source>
      <translation>
Der Archivkopf ist beschädigt</translation>
    </message>
    <message>
      <source>
Unexpected end of archive</source>
      <translation>
Unerwartetes Archivende</translation>
    </message>
    <message>
      <source>
Unsupported archive format. Please update RAR to a newer version.</source>
      <translation>
Nicht unterstütztes Archivformat. Bitte aktualisieren Sie RAR auf eine neuere Version.</translation>
    </message>
    <message>
      <source>
WARNING: You need to start extraction from a previous volume to unpack %s</source>
      <translation>
WARNUNG: Um %s zu entpacken, müssen Sie mit einem früheren Teil beginnen</translation>
    </message>
    <message>
      <source>
You need RAR %d.%d to unpack it</source>
      <translation>
Zum Entpacken wird RAR %d.%d benötigt</translation>
    </message>
    <message>
      <source>%1: The archive is either in unknown format or damaged</source>
      <translation>%1: Das Archiv hat ein unbekanntes Format oder ist beschädigt</translation>
    </message>
    <message>
      <source>Read error in the file %s</source>
      <translation>Lesefehler in der Datei %s</translation>
    </message>
    <message>
      <source>Write error in the file %s</source>
      <translation>Schreibfehler in der Datei %s</translation>
    </message>
  </context>
  <context>
    <name>SizeText</name>
    <message>
      <source>%1 EB</source>
      <translation>%1 EB</translation>
    </message>
    <message>
      <source>%1 GB</source>
      <translation>%1 GB</translation>
    </message>
    <message>
      <source>%1 KB</source>
      <translation>%1 KB</translation>
    </message>
    <message>
      <source>%1 MB</source>
      <translation>%1 MB</translation>
    </message>
    <message>
      <source>%1 PB</source>
      <translation>%1 PB</translation>
    </message>
    <message>
      <source>%1 TB</source>
      <translation>%1 TB</translation>
    </message>
    <message numerus="yes">
      <source>%n bytes</source>
      <translation>
        <numerusform>%n Byte</numerusform>
        <numerusform>%n Bytes</numerusform>
      </translation>
    </message>
    <message>
      <source>,</source>
      <comment>the separator of groups of three digits</comment>
      <translation>.</translation>
    </message>
    <message>
      <source>.</source>
      <comment>the decimal separator</comment>
      <translation>,</translation>
    </message>
    <message>
      <source>1 byte</source>
      <translation>1 Byte</translation>
    </message>
  </context>
  <context>
    <name>UpdateCheck</name>
    <message>
      <source>No web browser could be started. To download the installer, open this address:<byte value="xd"/>
%1</source>
      <translation>Es konnte kein Webbrowser gestartet werden. Öffnen Sie diese Adresse, um das Installationsprogramm herunterzuladen:<byte value="xd"/>
%1</translation>
    </message>
    <message>
      <source>There is a new version available.<byte value="xd"/>
 Would you like to download the installer?</source>
      <translation>Eine neue Version ist verfügbar.<byte value="xd"/>
Möchten Sie das Installationsprogramm herunterladen?</translation>
    </message>
  </context>
  <context>
    <name>ZipArchive</name>
    <message>
      <source>Cannot find volume %1</source>
      <translation>Der Teil %1 wurde nicht gefunden</translation>
    </message>
  </context>
  <context>
    <name>ZipDirectory</name>
    <message>
      <source>entries %1 and %2 share bytes of the archive</source>
      <translation>die Einträge %1 und %2 teilen sich Bytes des Archivs</translation>
    </message>
    <message>
      <source>entry %1, %2: its data run into the central directory</source>
      <translation>Eintrag %1, %2: Seine Daten reichen in das zentrale Verzeichnis</translation>
    </message>
    <message>
      <source>it lies on disk %1, which the archive does not have</source>
      <translation>er liegt auf Datenträger %1, den das Archiv nicht hat</translation>
    </message>
    <message>
      <source>its data run past the end of the archive</source>
      <translation>seine Daten reichen über das Ende des Archivs hinaus</translation>
    </message>
    <message>
      <source>its local header is missing</source>
      <translation>sein lokaler Kopf fehlt</translation>
    </message>
    <message>
      <source>its local header names another file</source>
      <translation>sein lokaler Kopf nennt eine andere Datei</translation>
    </message>
    <message>
      <source>the central directory holds %1 whole records of the %2 it should</source>
      <translation>das zentrale Verzeichnis enthält %1 vollständige Einträge statt %2</translation>
    </message>
  </context>
  <context>
    <name>ZipEntry</name>
    <message>
      <source>%1 Entry %2, %3.</source>
      <translation>%1 Eintrag %2, %3.</translation>
    </message>
    <message>
      <source>%1 Entry %2, %3: %4.</source>
      <translation>%1 Eintrag %2, %3: %4.</translation>
    </message>
    <message>
      <source>Cannot decompress %1: its compression method, %2 (%3), is not supported.</source>
      <translation>%1 kann nicht entpackt werden: Seine Kompressionsmethode %2 (%3) wird nicht unterstützt.</translation>
    </message>
    <message>
      <source>Cannot decrypt %1: its encryption method is not supported.</source>
      <translation>%1 kann nicht entschlüsselt werden: Seine Verschlüsselungsmethode wird nicht unterstützt.</translation>
    </message>
    <message>
      <source>its data end after %1 of its %2 bytes</source>
      <translation>seine Daten enden nach %1 von %2 Bytes</translation>
    </message>
    <message>
      <source>its encrypted data are shorter than their header</source>
      <translation>seine verschlüsselten Daten sind kürzer als ihr Kopf</translation>
    </message>
    <message>
      <source>its encrypted data are too short</source>
      <translation>seine verschlüsselten Daten sind zu kurz</translation>
    </message>
    <message>
      <source>its link target is longer than a path can be</source>
      <translation>sein Verknüpfungsziel ist länger, als ein Pfad sein kann</translation>
    </message>
  </context>
  <context>
    <name>ZipError</name>
    <message>
      <source>Action aborted.</source>
      <translation>Vorgang abgebrochen.</translation>
    </message>
    <message>
      <source>An incorrect password set for the file being decrypted.</source>
      <translation>Für die zu entschlüsselnde Datei wurde ein falsches Passwort angegeben.</translation>
    </message>
    <message>
      <source>Bzip2 library error (data error).</source>
      <translation>Fehler der Bzip2-Bibliothek (Datenfehler).</translation>
    </message>
    <message>
      <source>Crc is mismatched.</source>
      <translation>Die CRC stimmt nicht überein.</translation>
    </message>
    <message>
      <source>Damaged or not a zip file.</source>
      <translation>Beschädigt oder keine ZIP-Datei.</translation>
    </message>
    <message>
      <source>Error while removing a file</source>
      <translation>Fehler beim Entfernen einer Datei</translation>
    </message>
    <message>
      <source>Mismatched authentication code in WinZip AEC decrypted data.</source>
      <translation>Falscher Authentifizierungscode in den mit WinZip AEC entschlüsselten Daten.</translation>
    </message>
    <message>
      <source>Not enough memory.</source>
      <translation>Nicht genug Speicher.</translation>
    </message>
    <message>
      <source>The central directory was not found in the archive (or you were trying to open not the last volume of a segmented archive).</source>
      <translation>Das zentrale Verzeichnis wurde im Archiv nicht gefunden (oder Sie haben nicht den letzten Teil eines geteilten Archivs geöffnet).</translation>
    </message>
    <message>
      <source>Unknown error.</source>
      <translation>Unbekannter Fehler.</translation>
    </message>
    <message>
      <source>Zlib library error (data error).</source>
      <translation>Fehler der Zlib-Bibliothek (Datenfehler).</translation>
    </message>
  </context>
  <context>
    <name>ZipJob</name>
    <message>
      <source>%1 as %2</source>
      <translation>%1 als %2</translation>
    </message>
    <message>
      <source>%1 changed size while it was read: stored as read</source>
      <translation>%1 hat beim Lesen seine Größe geändert: wie gelesen gespeichert</translation>
    </message>
    <message>
      <source>%1 is a device, not a file: left out</source>
      <translation>%1 ist ein Gerät, keine Datei: ausgelassen</translation>
    </message>
    <message>
      <source>%1 is a pipe, not a file: left out</source>
      <translation>%1 ist eine Pipe, keine Datei: ausgelassen</translation>
    </message>
    <message>
      <source>%1 is a socket, not a file: left out</source>
      <translation>%1 ist ein Socket, keine Datei: ausgelassen</translation>
    </message>
    <message>
      <source>%1 is another name of %2: left out</source>
      <translation>%1 ist ein anderer Name für %2: ausgelassen</translation>
    </message>
    <message>
      <source>%1 is no longer what was listed: left out</source>
      <translation>%1 ist nicht mehr, was aufgelistet wurde: ausgelassen</translation>
    </message>
    <message numerus="yes">
      <source>(and %n more)</source>
      <translation>
        <numerusform>(und %n weiteres)</numerusform>
        <numerusform>(und %n weitere)</numerusform>
      </translation>
    </message>
    <message>
      <source>Cannot compress %1: %2</source>
      <translation>%1 kann nicht komprimiert werden: %2</translation>
    </message>
    <message>
      <source>Cannot open %1: %2</source>
      <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
      <source>Cannot open folder %1: %2</source>
      <translation>Der Ordner %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
      <source>Cannot read %1: %2</source>
      <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
      <source>Cannot read link %1: %2</source>
      <translation>Die Verknüpfung %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
      <source>Error trying to create Zip file.<byte value="xd"/>
%1</source>
      <translation>Fehler beim Erstellen der ZIP-Datei.<byte value="xd"/>
%1</translation>
    </message>
    <message>
      <source>Nothing to zip: no item was selected.</source>
      <translation>Nichts zu packen: Es wurde nichts ausgewählt.</translation>
    </message>
    <message>
      <source>Nothing to zip: none of the selected items exists:</source>
      <translation>Nichts zu packen: Keines der ausgewählten Objekte existiert:</translation>
    </message>
    <message>
      <source>These files were gone before they could be added and are not in the archive:</source>
      <translation>Diese Dateien waren verschwunden, bevor sie hinzugefügt werden konnten, und fehlen im Archiv:</translation>
    </message>
    <message>
      <source>These items are left out of the archive or stored otherwise than listed:</source>
      <translation>Diese Objekte wurden ausgelassen oder anders als aufgelistet gespeichert:</translation>
    </message>
    <message>
      <source>These items are stored under other names, as their names were taken:</source>
      <translation>Diese Objekte wurden unter anderen Namen gespeichert, da ihre Namen schon vergeben waren:</translation>
    </message>
    <message>
      <source>Unknown error trying to create %1</source>
      <translation>Unbekannter Fehler beim Erstellen von %1</translation>
    </message>
  </context>
  <context>
    <name>ZipWriter</name>
    <message>
      <source>Cannot create %1: %2</source>
      <translation>%1 kann nicht angelegt werden: %2</translation>
    </message>
    <message>
      <source>Cannot get random bytes: %1</source>
      <translation>Es sind keine Zufallsbytes zu bekommen: %1</translation>
    </message>
    <message>
      <source>Cannot read %1: it grew past 4 GiB while it was read</source>
      <translation>%1 kann nicht gelesen werden: Die Datei wuchs beim Lesen über 4 GiB</translation>
    </message>
    <message>
      <source>Cannot write %1: %2</source>
      <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
  </context>
  <context>
    <name>ZiptoDlg</name>
    <message>
      <source>AES-256 (strong)</source>
      <translation>AES-256 (stark)</translation>
    </message>
    <message>
      <source>Archive name</source>
      <translation>Archivname</translation>
    </message>
    <message>
      <source>Best</source>
      <translation>Am besten</translation>
    </message>
    <message>
      <source>Browse</source>
      <translation>Durchsuchen</translation>
    </message>
    <message>
      <source>Cancel</source>
      <translation>Abbrechen</translation>
    </message>
    <message>
      <source>Compression level</source>
      <translation>Kompressionsstufe</translation>
    </message>
    <message>
      <source>Encryption</source>
      <translation>Verschlüsselung</translation>
    </message>
    <message>
      <source>Fast</source>
      <translation>Schnell</translation>
    </message>
    <message>
      <source>Fastest</source>
      <translation>Am schnellsten</translation>
    </message>
    <message>
      <source>Good</source>
      <translation>Gut</translation>
    </message>
    <message>
      <source>If you save this password it will be used when you select "Zip with saved password"</source>
      <translation>Wenn Sie dieses Passwort speichern, wird es verwendet, wenn Sie „Mit gespeichertem Passwort packen“ wählen</translation>
    </message>
    <message>
      <source>Normal</source>
      <translation>Normal</translation>
    </message>
    <message>
      <source>Passwords do not match</source>
      <translation>Die Passwörter stimmen nicht überein</translation>
    </message>
    <message>
      <source>Protect archive with password</source>
      <translation>Archiv mit Passwort schützen</translation>
    </message>
    <message>
      <source>Retype password for verification</source>
      <translation>Passwort zur Bestätigung wiederholen</translation>
    </message>
    <message>
      <source>Save password</source>
      <translation>Passwort speichern</translation>
    </message>
    <message>
      <source>Set name and parameters for Zip</source>
      <translation>Name und Einstellungen für ZIP festlegen</translation>
    </message>
    <message>
      <source>Start</source>
      <translation>Starten</translation>
    </message>
    <message>
      <source>Store</source>
      <translation>Speichern</translation>
    </message>
    <message>
      <source>The path "%1" doesn't exist.<byte value="xd"/>
Create it?</source>
      <translation>Der Pfad „%1“ existiert nicht.<byte value="xd"/>
Soll er angelegt werden?</translation>
    </message>
    <message>
      <source>Type password</source>
      <translation>Passwort eingeben</translation>
    </message>
    <message>
      <source>Unable to create folder: %1</source>
      <translation>Der Ordner kann nicht angelegt werden: %1</translation>
    </message>
    <message>
      <source>You must choose a name for the archive</source>
      <translation>Sie müssen einen Namen für das Archiv wählen</translation>
    </message>
    <message>
      <source>You must fill in both password fields</source>
      <translation>Sie müssen beide Passwortfelder ausfüllen</translation>
    </message>
    <message>
      <source>You must retype password for verification</source>
      <translation>Sie müssen das Passwort zur Bestätigung wiederholen</translation>
    </message>
    <message>
      <source>ZipCrypto (compatible)</source>
      <translation>ZipCrypto (kompatibel)</translation>
    </message>
  </context>
</TS>
