<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
  <context>
    <name>Console</name>
    <message>
      <source> (y/N) </source>
      <translation> (o/N) </translation>
    </message>
    <message>
      <source>Password for %1: </source>
      <translation>Mot de passe pour %1 : </translation>
    </message>
    <message>
      <source>Password: </source>
      <translation>Mot de passe : </translation>
    </message>
    <message>
      <source>Retype password for verification: </source>
      <translation>Confirmer le mot de passe : </translation>
    </message>
    <message>
      <source>Retype password: </source>
      <translation>Confirmer le mot de passe : </translation>
    </message>
    <message>
      <source>Save password (Y/n): </source>
      <translation>Enregistrer le mot de passe (O/n) : </translation>
    </message>
    <message>
      <source>Save password (y/N): </source>
      <translation>Enregistrer le mot de passe (o/N) : </translation>
    </message>
    <message>
      <source>Select a destination folder</source>
      <translation>Choisir un dossier de destination</translation>
    </message>
    <message>
      <source>Set a password: </source>
      <translation>Définir un mot de passe : </translation>
    </message>
    <message>
      <source>Type password: </source>
      <translation>Saisir le mot de passe : </translation>
    </message>
    <message>
      <source>y</source>
      <comment>the short answer yes</comment>
      <translation>o</translation>
    </message>
    <message>
      <source>yes</source>
      <comment>the answer yes</comment>
      <translation>oui</translation>
    </message>
  </context>
  <context>
    <name>EntryName</name>
    <message>
      <source>(no name)</source>
      <translation>(sans nom)</translation>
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
      <translation>Erreur inconnue lors du traitement de %1</translation>
    </message>
  </context>
  <context>
    <name>FileError</name>
    <message>
      <source>%1 is a folder, not a file.</source>
      <translation>%1 est un dossier, pas un fichier.</translation>
    </message>
    <message>
      <source>%1 was not found.</source>
      <translation>%1 est introuvable.</translation>
    </message>
    <message>
      <source>Access to %1 was denied.</source>
      <translation>Accès refusé : %1.</translation>
    </message>
    <message>
      <source>An error occurred while accessing %1: %2.</source>
      <translation>Erreur lors de l’accès (%1) : %2.</translation>
    </message>
    <message>
      <source>Disk full while accessing %1.</source>
      <translation>Disque plein : %1.</translation>
    </message>
  </context>
  <context>
    <name>FreeSpace</name>
    <message>
      <source>%1 bytes</source>
      <translation>%1 octets</translation>
    </message>
    <message>
      <source>Not enough free space in %1: the archive's files need %2, %3 are free.</source>
      <translation>Espace libre insuffisant (%1) : les fichiers de l’archive nécessitent %2, seuls %3 sont libres.</translation>
    </message>
  </context>
  <context>
    <name>JobDone</name>
    <message numerus="yes">
      <source>%1 earlier files were moved to the Trash.</source>
      <translation>
        <numerusform>%1 fichier antérieur a été déplacé dans la corbeille.</numerusform>
        <numerusform>%1 fichiers antérieurs ont été déplacés dans la corbeille.</numerusform>
      </translation>
    </message>
    <message>
      <source>1 earlier file was moved to the Trash.</source>
      <translation>1 fichier antérieur a été déplacé dans la corbeille.</translation>
    </message>
    <message>
      <source>Created %1, %2</source>
      <translation>%1 créé, %2</translation>
    </message>
    <message numerus="yes">
      <source>Extracted %1 files to %2</source>
      <translation>
        <numerusform>%1 fichier extrait dans %2</numerusform>
        <numerusform>%1 fichiers extraits dans %2</numerusform>
      </translation>
    </message>
    <message>
      <source>Extracted 1 file to %1</source>
      <translation>1 fichier extrait dans %1</translation>
    </message>
    <message>
      <source>Show the files</source>
      <translation>Afficher les fichiers</translation>
    </message>
  </context>
  <context>
    <name>Launcher</name>
    <message>
      <source>%1: %2</source>
      <translation>%1 : %2</translation>
    </message>
    <message>
      <source>%1: cannot be written</source>
      <translation>%1 : écriture impossible</translation>
    </message>
    <message>
      <source>%1: left alone, it cannot be read</source>
      <translation>%1 : laissé tel quel, il est illisible</translation>
    </message>
    <message>
      <source>%1: left alone, it holds no &lt;actions&gt; list</source>
      <translation>%1 : laissé tel quel, il ne contient aucune liste &lt;actions&gt;</translation>
    </message>
    <message>
      <source>%1: left alone, it links to nothing</source>
      <translation>%1 : laissé tel quel, le lien ne mène nulle part</translation>
    </message>
    <message>
      <source>%1: left alone, not written by pelorix-menu</source>
      <translation>%1 : laissé tel quel, il n’a pas été écrit par pelorix-menu</translation>
    </message>
    <message>
      <source>An item with an empty name was selected.</source>
      <translation>Un élément au nom vide a été sélectionné.</translation>
    </message>
    <message>
      <source>Cannot create a list file: %1</source>
      <translation>Impossible de créer un fichier de liste : %1</translation>
    </message>
    <message>
      <source>Cannot find the full path of "%1": %2</source>
      <translation>Impossible de déterminer le chemin complet de « %1 » : %2</translation>
    </message>
    <message>
      <source>Cannot start %1: %2</source>
      <translation>Impossible de lancer %1 : %2</translation>
    </message>
    <message>
      <source>Cannot start pelorix: %1</source>
      <translation>Impossible de lancer pelorix : %1</translation>
    </message>
    <message>
      <source>Cannot write the list file: %1</source>
      <translation>Impossible d’écrire le fichier de liste : %1</translation>
    </message>
    <message>
      <source>No item was selected for %1.</source>
      <translation>Aucun élément n’a été sélectionné pour %1.</translation>
    </message>
    <message>
      <source>Pelorix cannot take the item "%1": names holding "*" or a line break cannot be passed to it. Rename the item and try again.</source>
      <translation>Pelorix ne peut pas prendre l’élément « %1 » : les noms contenant « * » ou un saut de ligne ne peuvent pas lui être transmis. Renommez l’élément et réessayez.</translation>
    </message>
    <message>
      <source>Unknown verb "%1".</source>
      <translation>Verbe inconnu « %1 ».</translation>
    </message>
    <message>
      <source>changed %1</source>
      <translation>modifié : %1</translation>
    </message>
    <message>
      <source>left alone, it is not a Nemo actions layout (an object with a "toplevel" list)</source>
      <translation>laissé tel quel, ce n’est pas une disposition d’actions de Nemo (un objet avec une liste « toplevel »)</translation>
    </message>
    <message>
      <source>left alone, it is not valid JSON (%1 at offset %2)</source>
      <translation>laissé tel quel, ce n’est pas du JSON valide (%1 à la position %2)</translation>
    </message>
    <message>
      <source>usage: pelorix-menu VERB ITEM...
       pelorix-menu ARCHIVE
       pelorix-menu --install-menus | --remove-menus
VERB is one of ?Zip? ?Compress? ?ZipTo? ?ZipWithMPW? ?UnpackHere? ?UnpackToFolder?
?UnpackTo? ?Decompress? ?Test?
</source>
      <comment>the command lines and the verbs stay as they are</comment>
      <translation>utilisation : pelorix-menu VERBE ÉLÉMENT...
              pelorix-menu ARCHIVE
              pelorix-menu --install-menus | --remove-menus
VERBE est l’un de ?Zip? ?Compress? ?ZipTo? ?ZipWithMPW? ?UnpackHere? ?UnpackToFolder?
?UnpackTo? ?Decompress? ?Test?
</translation>
    </message>
  </context>
  <context>
    <name>MPWDialog</name>
    <message>
      <source>Cancel</source>
      <translation>Annuler</translation>
    </message>
    <message>
      <source>OK</source>
      <translation>OK</translation>
    </message>
    <message>
      <source>Passwords do not match</source>
      <translation>Les mots de passe ne correspondent pas</translation>
    </message>
    <message>
      <source>Retype password</source>
      <translation>Confirmer le mot de passe</translation>
    </message>
    <message>
      <source>Save password</source>
      <translation>Enregistrer le mot de passe</translation>
    </message>
    <message>
      <source>Set a password</source>
      <translation>Définir un mot de passe</translation>
    </message>
    <message>
      <source>You must choose a password</source>
      <translation>Vous devez choisir un mot de passe</translation>
    </message>
    <message>
      <source>You must fill in both password fields</source>
      <translation>Vous devez remplir les deux champs de mot de passe</translation>
    </message>
    <message>
      <source>You must retype password for verification</source>
      <translation>Vous devez confirmer le mot de passe</translation>
    </message>
    <message>
      <source>You only have to do this once!
But you can change it when you select "Compress to ZIP…"</source>
      <translation>Vous n’avez à le faire qu’une fois !
Vous pouvez toutefois le modifier en choisissant « Compresser en ZIP… »</translation>
    </message>
  </context>
  <context>
    <name>ManPage</name>
    <message>
      <source>start pelorix on a file manager's selection</source>
      <translation>lancer pelorix sur la sélection d’un gestionnaire de fichiers</translation>
    </message>
    <message>
      <source>zip files into one archive, or unpack or test a ZIP or RAR archive</source>
      <translation>compresser des fichiers dans une archive, ou extraire ou tester une archive ZIP ou RAR</translation>
    </message>
  </context>
  <context>
    <name>Menu</name>
    <message>
      <source>Add to ZIP archive</source>
      <translation>Ajouter à une archive ZIP</translation>
    </message>
    <message>
      <source>Archive Unpacker</source>
      <translation>Extracteur d’archives</translation>
    </message>
    <message>
      <source>Check every entry of the archive</source>
      <translation>Vérifier chaque élément de l’archive</translation>
    </message>
    <message>
      <source>Choose the archive's name, compression level and password</source>
      <translation>Choisir le nom, le niveau de compression et le mot de passe de l’archive</translation>
    </message>
    <message>
      <source>Choose the folder to unpack into</source>
      <translation>Choisir le dossier où extraire</translation>
    </message>
    <message>
      <source>Compress to ZIP…</source>
      <translation>Compresser en ZIP…</translation>
    </message>
    <message>
      <source>Default profile</source>
      <translation>Profil par défaut</translation>
    </message>
    <message>
      <source>Extract here</source>
      <translation>Extraire ici</translation>
    </message>
    <message>
      <source>Extract to new folder</source>
      <translation>Extraire dans un nouveau dossier</translation>
    </message>
    <message>
      <source>Extract to…</source>
      <translation>Extraire vers…</translation>
    </message>
    <message>
      <source>Test archive</source>
      <translation>Tester l’archive</translation>
    </message>
    <message>
      <source>Unpack a ZIP or RAR archive next to itself</source>
      <translation>Extraire une archive ZIP ou RAR à côté d’elle-même</translation>
    </message>
    <message>
      <source>Unpack the archive into a folder named after it</source>
      <translation>Extraire l’archive dans un dossier portant son nom</translation>
    </message>
    <message>
      <source>Unpack the archive next to itself</source>
      <translation>Extraire l’archive à côté d’elle-même</translation>
    </message>
    <message>
      <source>Zip the selection into an archive named after it, beside it</source>
      <translation>Compresser la sélection dans une archive portant son nom, placée à côté</translation>
    </message>
    <message>
      <source>Zip the selection under the saved password</source>
      <translation>Compresser la sélection avec le mot de passe enregistré</translation>
    </message>
    <message>
      <source>Zip with saved password</source>
      <translation>Compresser avec le mot de passe enregistré</translation>
    </message>
  </context>
  <context>
    <name>MessageBoxes</name>
    <message numerus="yes">
      <source>%n more lines are in the details.</source>
      <translation>
        <numerusform>%n autre ligne figure dans les détails.</numerusform>
        <numerusform>%n autres lignes figurent dans les détails.</numerusform>
      </translation>
    </message>
  </context>
  <context>
    <name>MethodDecoders</name>
    <message>
      <source>%1 needs %2 MiB of memory, more than the %3 MiB allowed</source>
      <translation>%1 nécessite %2 Mio de mémoire, plus que les %3 Mio autorisés</translation>
    </message>
    <message>
      <source>PPMd model damaged</source>
      <translation>modèle PPMd endommagé</translation>
    </message>
    <message>
      <source>PPMd needs %1 MiB of memory, which is not to be had</source>
      <translation>PPMd nécessite %1 Mio de mémoire, qui ne sont pas disponibles</translation>
    </message>
    <message>
      <source>PPMd order %1 is not valid</source>
      <translation>ordre PPMd %1 non valide</translation>
    </message>
    <message>
      <source>code length</source>
      <translation>longueur de code</translation>
    </message>
    <message>
      <source>distance</source>
      <translation>distance</translation>
    </message>
    <message>
      <source>invalid %1 code</source>
      <translation>code non valide (%1)</translation>
    </message>
    <message>
      <source>invalid %1 data</source>
      <translation>données %1 non valides</translation>
    </message>
    <message>
      <source>invalid PPMd code</source>
      <translation>code PPMd non valide</translation>
    </message>
    <message>
      <source>invalid Shannon-Fano tree</source>
      <translation>arbre de Shannon-Fano non valide</translation>
    </message>
    <message>
      <source>invalid Zstandard data (%1)</source>
      <translation>données Zstandard non valides (%1)</translation>
    </message>
    <message>
      <source>invalid bit length repeat</source>
      <translation>répétition de longueur de bits non valide</translation>
    </message>
    <message>
      <source>invalid block type</source>
      <translation>type de bloc non valide</translation>
    </message>
    <message>
      <source>invalid code -- missing end-of-block</source>
      <translation>code non valide -- fin de bloc manquante</translation>
    </message>
    <message>
      <source>invalid code lengths set</source>
      <translation>jeu de longueurs de code non valide</translation>
    </message>
    <message>
      <source>invalid distance too far back</source>
      <translation>distance non valide, trop loin en arrière</translation>
    </message>
    <message>
      <source>invalid distances set</source>
      <translation>jeu de distances non valide</translation>
    </message>
    <message>
      <source>invalid follower index</source>
      <translation>indice de successeur non valide</translation>
    </message>
    <message>
      <source>invalid follower set</source>
      <translation>ensemble de successeurs non valide</translation>
    </message>
    <message>
      <source>invalid literal/length code</source>
      <translation>code littéral/longueur non valide</translation>
    </message>
    <message>
      <source>invalid literal/lengths set</source>
      <translation>jeu littéraux/longueurs non valide</translation>
    </message>
    <message>
      <source>invalid shrink code</source>
      <translation>code shrink non valide</translation>
    </message>
    <message>
      <source>invalid shrink code width</source>
      <translation>largeur de code shrink non valide</translation>
    </message>
    <message>
      <source>invalid shrink control code</source>
      <translation>code de contrôle shrink non valide</translation>
    </message>
    <message>
      <source>invalid stored block lengths</source>
      <translation>longueurs de bloc stocké non valides</translation>
    </message>
    <message>
      <source>length</source>
      <translation>longueur</translation>
    </message>
    <message>
      <source>literal</source>
      <translation>littéral</translation>
    </message>
    <message>
      <source>literal/length</source>
      <translation>littéral/longueur</translation>
    </message>
    <message>
      <source>method %1</source>
      <translation>méthode %1</translation>
    </message>
    <message>
      <source>not %1 data</source>
      <translation>pas des données %1</translation>
    </message>
    <message>
      <source>not enough memory for the decompressor</source>
      <translation>mémoire insuffisante pour la décompression</translation>
    </message>
    <message>
      <source>the %1 data</source>
      <translation>les données %1</translation>
    </message>
    <message>
      <source>the LZMA dictionary</source>
      <translation>le dictionnaire LZMA</translation>
    </message>
    <message>
      <source>the Zstandard window</source>
      <translation>la fenêtre Zstandard</translation>
    </message>
    <message>
      <source>the data are longer than the entry's size</source>
      <translation>les données dépassent la taille de l’élément</translation>
    </message>
    <message>
      <source>the packed data end before the compressed stream does</source>
      <translation>les données compressées s’arrêtent avant la fin du flux</translation>
    </message>
    <message>
      <source>too many length symbols</source>
      <translation>trop de symboles de longueur</translation>
    </message>
    <message>
      <source>unknown PPMd restoration method %1</source>
      <translation>méthode de restauration PPMd %1 inconnue</translation>
    </message>
    <message>
      <source>unsupported %1 options</source>
      <translation>options %1 non prises en charge</translation>
    </message>
    <message>
      <source>unsupported LZMA properties</source>
      <translation>propriétés LZMA non prises en charge</translation>
    </message>
  </context>
  <context>
    <name>Output</name>
    <message>
      <source>the current folder</source>
      <translation>le dossier courant</translation>
    </message>
  </context>
  <context>
    <name>PassedOver</name>
    <message>
      <source>Passed over %1: a file or a symbolic link stands in its path.</source>
      <translation>%1 ignoré : un fichier ou un lien symbolique se trouve sur son chemin.</translation>
    </message>
    <message>
      <source>Passed over %1: it is a device, a pipe or a socket, which are never created.</source>
      <translation>%1 ignoré : c’est un périphérique, un tube ou une socket, qui ne sont jamais créés.</translation>
    </message>
    <message>
      <source>Passed over %1: it is a link of a kind that is never created.</source>
      <translation>%1 ignoré : c’est un lien d’un type qui n’est jamais créé.</translation>
    </message>
    <message>
      <source>Passed over %1: it would replace the archive being read.</source>
      <translation>%1 ignoré : il remplacerait l’archive en cours de lecture.</translation>
    </message>
    <message>
      <source>Passed over %1: its name holds a NUL character.</source>
      <translation>%1 ignoré : son nom contient un caractère NUL.</translation>
    </message>
    <message>
      <source>Passed over %1: its name names no file.</source>
      <translation>%1 ignoré : son nom ne désigne aucun fichier.</translation>
    </message>
    <message>
      <source>Passed over %1: its path leads outside the destination folder.</source>
      <translation>%1 ignoré : son chemin sort du dossier de destination.</translation>
    </message>
    <message>
      <source>Passed over the link %1: its target %2 leads outside the destination folder.</source>
      <translation>Lien %1 ignoré : sa cible %2 sort du dossier de destination.</translation>
    </message>
    <message>
      <source>Passed over the link %1: its target %2 was not extracted by this run.</source>
      <translation>Lien %1 ignoré : sa cible %2 n’a pas été extraite lors de cette opération.</translation>
    </message>
  </context>
  <context>
    <name>PasswordDialog</name>
    <message>
      <source>Cancel</source>
      <translation>Annuler</translation>
    </message>
    <message>
      <source>OK</source>
      <translation>OK</translation>
    </message>
    <message>
      <source>Password</source>
      <translation>Mot de passe</translation>
    </message>
    <message>
      <source>Show password</source>
      <translation>Afficher le mot de passe</translation>
    </message>
    <message>
      <source>Type a password</source>
      <translation>Saisissez un mot de passe</translation>
    </message>
  </context>
  <context>
    <name>PelorixDlg</name>
    <message>
      <source>%1: The archive is either in unknown format or damaged</source>
      <translation>%1 : l’archive est dans un format inconnu ou endommagée</translation>
    </message>
    <message>
      <source>Cancel</source>
      <translation>Annuler</translation>
    </message>
    <message>
      <source>Enter password for protected files</source>
      <translation>Saisissez le mot de passe des fichiers protégés</translation>
    </message>
    <message>
      <source>No folder selected</source>
      <translation>Aucun dossier sélectionné</translation>
    </message>
    <message>
      <source>Password was incorrect<byte value="xd"/>
Please try again</source>
      <translation>Le mot de passe est incorrect<byte value="xd"/>
Veuillez réessayer</translation>
    </message>
    <message>
      <source>Test operation completed without errors</source>
      <translation>Test terminé sans erreur</translation>
    </message>
    <message>
      <source>Unable to create folder: %1</source>
      <translation>Impossible de créer le dossier : %1</translation>
    </message>
    <message>
      <source>Unable to open needed temporary file: %1<byte value="xd"/>
</source>
      <translation>Impossible d’ouvrir le fichier temporaire nécessaire : %1<byte value="xd"/>
</translation>
    </message>
  </context>
  <context>
    <name>ProgressText</name>
    <message>
      <source>%1 h %2 min left</source>
      <translation>%1 h %2 min restantes</translation>
    </message>
    <message>
      <source>%1 min left</source>
      <translation>%1 min restantes</translation>
    </message>
    <message>
      <source>%1 of %2</source>
      <translation>%1 sur %2</translation>
    </message>
    <message>
      <source>%1 s left</source>
      <translation>%1 s restantes</translation>
    </message>
    <message>
      <source>%1/s</source>
      <translation>%1/s</translation>
    </message>
    <message>
      <source>Archive: %1</source>
      <translation>Archive : %1</translation>
    </message>
    <message>
      <source>Destination: %1</source>
      <translation>Destination : %1</translation>
    </message>
    <message>
      <source>Extracting %1</source>
      <translation>Extraction de %1</translation>
    </message>
    <message>
      <source>Testing %1</source>
      <translation>Test de %1</translation>
    </message>
    <message>
      <source>Zipping to %1</source>
      <translation>Compression vers %1</translation>
    </message>
  </context>
  <context>
    <name>ProgressWindow</name>
    <message>
      <source>%1 %</source>
      <translation>%1 %</translation>
    </message>
    <message>
      <source>%1 % – Pelorix</source>
      <translation>%1 % – Pelorix</translation>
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
      <translation>Fichier ZIP à créer</translation>
    </message>
    <message>
      <source>Zip (*.zip)</source>
      <translation>ZIP (*.zip)</translation>
    </message>
    <message>
      <source>Zip files (*.zip)</source>
      <translation>Fichiers ZIP (*.zip)</translation>
    </message>
  </context>
  <context>
    <name>QtFrontEnd</name>
    <message>
      <source>Select a destination folder</source>
      <translation>Choisir un dossier de destination</translation>
    </message>
  </context>
  <context>
    <name>RarMessages</name>
    <message>
      <source>
%-20s - CRC failed</source>
      <translation>
%-20s - erreur de CRC</translation>
    </message>
    <message>
      <source>
%-20s : packed data CRC failed in volume %s</source>
      <translation>
%-20s : erreur de CRC des données compressées dans le volume %s</translation>
    </message>
    <message>
      <source>
%s - the file header is corrupt</source>
      <translation>
%s - l’en-tête du fichier est endommagé</translation>
    </message>
    <message>
      <source>
CRC failed in the encrypted file %s. Corrupt file or wrong password.</source>
      <translation>
Erreur de CRC dans le fichier chiffré %s. Fichier endommagé ou mot de passe incorrect.</translation>
    </message>
    <message>
      <source>
Cannot create %s</source>
      <translation>
Impossible de créer %s</translation>
    </message>
    <message>
      <source>
Cannot create directory %s</source>
      <translation>
Impossible de créer le dossier %s</translation>
    </message>
    <message>
      <source>
Cannot find volume %s</source>
      <translation>
Volume %s introuvable</translation>
    </message>
    <message>
      <source>
Cannot open %s</source>
      <translation>
Impossible d’ouvrir %s</translation>
    </message>
    <message>
      <source>
Cannot read contents of %s</source>
      <translation>
Impossible de lire le contenu de %s</translation>
    </message>
    <message>
      <source>
Cannot unpack %s: its dictionary of %d MiB is larger than the 64 MiB the decoder reads</source>
      <translation>
Impossible d’extraire %s : son dictionnaire de %d Mio dépasse les 64 Mio que lit le décodeur</translation>
    </message>
    <message>
      <source>
Cannot unpack %s: the decoder could not be confined</source>
      <translation>
Impossible d’extraire %s : le décodeur n’a pas pu être confiné</translation>
    </message>
    <message>
      <source>
ERROR: Corrupt %s data block</source>
      <translation>
ERREUR : bloc de données %s endommagé</translation>
    </message>
    <message>
      <source>
ERROR: Not enough disk space for %s.</source>
      <translation>
ERREUR : espace disque insuffisant pour %s.</translation>
    </message>
    <message>
      <source>
No files to extract</source>
      <translation>
Aucun fichier à extraire</translation>
    </message>
    <message>
      <source>
Not enough memory to unpack %s: it needs %d MiB, more than this computer can give</source>
      <translation>
Mémoire insuffisante pour extraire %s : il faut %d Mio, plus que ce que cet ordinateur peut fournir</translation>
    </message>
    <message>
      <source>
The archive header is corrupt</source>
      <translation>
L’en-tête de l’archive est endommagé</translation>
    </message>
    <message>
      <source>
Unexpected end of archive</source>
      <translation>
Fin d’archive inattendue</translation>
    </message>
    <message>
      <source>
Unsupported archive format. Please update RAR to a newer version.</source>
      <translation>
Format d’archive non pris en charge. Veuillez mettre RAR à jour vers une version plus récente.</translation>
    </message>
    <message>
      <source>
WARNING: You need to start extraction from a previous volume to unpack %s</source>
      <translation>
AVERTISSEMENT : pour extraire %s, il faut commencer par un volume précédent</translation>
    </message>
    <message>
      <source>
You need RAR %d.%d to unpack it</source>
      <translation>
RAR %d.%d est nécessaire pour l’extraire</translation>
    </message>
    <message>
      <source>%1: The archive is either in unknown format or damaged</source>
      <translation>%1 : l’archive est dans un format inconnu ou endommagée</translation>
    </message>
    <message>
      <source>Read error in the file %s</source>
      <translation>Erreur de lecture dans le fichier %s</translation>
    </message>
    <message>
      <source>Write error in the file %s</source>
      <translation>Erreur d’écriture dans le fichier %s</translation>
    </message>
  </context>
  <context>
    <name>SizeText</name>
    <message>
      <source>%1 EB</source>
      <translation>%1 Eo</translation>
    </message>
    <message>
      <source>%1 GB</source>
      <translation>%1 Go</translation>
    </message>
    <message>
      <source>%1 KB</source>
      <translation>%1 Ko</translation>
    </message>
    <message>
      <source>%1 MB</source>
      <translation>%1 Mo</translation>
    </message>
    <message>
      <source>%1 PB</source>
      <translation>%1 Po</translation>
    </message>
    <message>
      <source>%1 TB</source>
      <translation>%1 To</translation>
    </message>
    <message numerus="yes">
      <source>%n bytes</source>
      <translation>
        <numerusform>%n octet</numerusform>
        <numerusform>%n octets</numerusform>
      </translation>
    </message>
    <message>
      <source>,</source>
      <comment>the separator of groups of three digits</comment>
      <translation> </translation>
    </message>
    <message>
      <source>.</source>
      <comment>the decimal separator</comment>
      <translation>,</translation>
    </message>
    <message>
      <source>1 byte</source>
      <translation>1 octet</translation>
    </message>
  </context>
  <context>
    <name>UpdateCheck</name>
    <message>
      <source>No web browser could be started. To download the installer, open this address:<byte value="xd"/>
%1</source>
      <translation>Aucun navigateur web n’a pu être lancé. Pour télécharger le programme d’installation, ouvrez cette adresse :<byte value="xd"/>
%1</translation>
    </message>
    <message>
      <source>There is a new version available.<byte value="xd"/>
 Would you like to download the installer?</source>
      <translation>Une nouvelle version est disponible.<byte value="xd"/>
Voulez-vous télécharger le programme d’installation ?</translation>
    </message>
  </context>
  <context>
    <name>ZipArchive</name>
    <message>
      <source>Cannot find volume %1</source>
      <translation>Volume %1 introuvable</translation>
    </message>
  </context>
  <context>
    <name>ZipDirectory</name>
    <message>
      <source>entries %1 and %2 share bytes of the archive</source>
      <translation>les éléments %1 et %2 partagent des octets de l’archive</translation>
    </message>
    <message>
      <source>entry %1, %2: its data run into the central directory</source>
      <translation>élément %1, %2 : ses données empiètent sur le répertoire central</translation>
    </message>
    <message>
      <source>it lies on disk %1, which the archive does not have</source>
      <translation>il se trouve sur le disque %1, que l’archive ne comporte pas</translation>
    </message>
    <message>
      <source>its data run past the end of the archive</source>
      <translation>ses données dépassent la fin de l’archive</translation>
    </message>
    <message>
      <source>its local header is missing</source>
      <translation>son en-tête local est absent</translation>
    </message>
    <message>
      <source>its local header names another file</source>
      <translation>son en-tête local désigne un autre fichier</translation>
    </message>
    <message>
      <source>the central directory holds %1 whole records of the %2 it should</source>
      <translation>le répertoire central contient %1 enregistrements complets au lieu de %2</translation>
    </message>
  </context>
  <context>
    <name>ZipEntry</name>
    <message>
      <source>%1 Entry %2, %3.</source>
      <translation>%1 Élément %2, %3.</translation>
    </message>
    <message>
      <source>%1 Entry %2, %3: %4.</source>
      <translation>%1 Élément %2, %3 : %4.</translation>
    </message>
    <message>
      <source>Cannot decompress %1: its compression method, %2 (%3), is not supported.</source>
      <translation>Impossible de décompresser %1 : sa méthode de compression, %2 (%3), n’est pas prise en charge.</translation>
    </message>
    <message>
      <source>Cannot decrypt %1: its encryption method is not supported.</source>
      <translation>Impossible de déchiffrer %1 : sa méthode de chiffrement n’est pas prise en charge.</translation>
    </message>
    <message>
      <source>its data end after %1 of its %2 bytes</source>
      <translation>ses données s’arrêtent après %1 de ses %2 octets</translation>
    </message>
    <message>
      <source>its encrypted data are shorter than their header</source>
      <translation>ses données chiffrées sont plus courtes que leur en-tête</translation>
    </message>
    <message>
      <source>its encrypted data are too short</source>
      <translation>ses données chiffrées sont trop courtes</translation>
    </message>
    <message>
      <source>its link target is longer than a path can be</source>
      <translation>la cible de son lien est plus longue que ne peut l’être un chemin</translation>
    </message>
  </context>
  <context>
    <name>ZipError</name>
    <message>
      <source>Action aborted.</source>
      <translation>Opération interrompue.</translation>
    </message>
    <message>
      <source>An incorrect password set for the file being decrypted.</source>
      <translation>Un mot de passe incorrect a été fourni pour le fichier à déchiffrer.</translation>
    </message>
    <message>
      <source>Bzip2 library error (data error).</source>
      <translation>Erreur de la bibliothèque Bzip2 (erreur de données).</translation>
    </message>
    <message>
      <source>Crc is mismatched.</source>
      <translation>Le CRC ne correspond pas.</translation>
    </message>
    <message>
      <source>Damaged or not a zip file.</source>
      <translation>Fichier endommagé ou qui n’est pas un fichier ZIP.</translation>
    </message>
    <message>
      <source>Error while removing a file</source>
      <translation>Erreur lors de la suppression d’un fichier</translation>
    </message>
    <message>
      <source>Mismatched authentication code in WinZip AEC decrypted data.</source>
      <translation>Code d’authentification incorrect dans les données déchiffrées WinZip AEC.</translation>
    </message>
    <message>
      <source>Not enough memory.</source>
      <translation>Mémoire insuffisante.</translation>
    </message>
    <message>
      <source>The central directory was not found in the archive (or you were trying to open not the last volume of a segmented archive).</source>
      <translation>Le répertoire central est introuvable dans l’archive (ou vous avez ouvert un autre volume que le dernier d’une archive segmentée).</translation>
    </message>
    <message>
      <source>Unknown error.</source>
      <translation>Erreur inconnue.</translation>
    </message>
    <message>
      <source>Zlib library error (data error).</source>
      <translation>Erreur de la bibliothèque Zlib (erreur de données).</translation>
    </message>
  </context>
  <context>
    <name>ZipJob</name>
    <message>
      <source>%1 as %2</source>
      <translation>%1 sous le nom %2</translation>
    </message>
    <message>
      <source>%1 changed size while it was read: stored as read</source>
      <translation>%1 a changé de taille pendant la lecture : stocké tel que lu</translation>
    </message>
    <message>
      <source>%1 is a device, not a file: left out</source>
      <translation>%1 est un périphérique, pas un fichier : omis</translation>
    </message>
    <message>
      <source>%1 is a pipe, not a file: left out</source>
      <translation>%1 est un tube, pas un fichier : omis</translation>
    </message>
    <message>
      <source>%1 is a socket, not a file: left out</source>
      <translation>%1 est une socket, pas un fichier : omis</translation>
    </message>
    <message>
      <source>%1 is another name of %2: left out</source>
      <translation>%1 est un autre nom de %2 : omis</translation>
    </message>
    <message>
      <source>%1 is no longer what was listed: left out</source>
      <translation>%1 n’est plus ce qui a été listé : omis</translation>
    </message>
    <message numerus="yes">
      <source>(and %n more)</source>
      <translation>
        <numerusform>(et %n autre)</numerusform>
        <numerusform>(et %n autres)</numerusform>
      </translation>
    </message>
    <message>
      <source>Cannot compress %1: %2</source>
      <translation>Impossible de compresser %1 : %2</translation>
    </message>
    <message>
      <source>Cannot open %1: %2</source>
      <translation>Impossible d’ouvrir %1 : %2</translation>
    </message>
    <message>
      <source>Cannot open folder %1: %2</source>
      <translation>Impossible d’ouvrir le dossier %1 : %2</translation>
    </message>
    <message>
      <source>Cannot read %1: %2</source>
      <translation>Impossible de lire %1 : %2</translation>
    </message>
    <message>
      <source>Cannot read link %1: %2</source>
      <translation>Impossible de lire le lien %1 : %2</translation>
    </message>
    <message>
      <source>Error trying to create Zip file.<byte value="xd"/>
%1</source>
      <translation>Erreur lors de la création du fichier ZIP.<byte value="xd"/>
%1</translation>
    </message>
    <message>
      <source>Nothing to zip: no item was selected.</source>
      <translation>Rien à compresser : aucun élément n’a été sélectionné.</translation>
    </message>
    <message>
      <source>Nothing to zip: none of the selected items exists:</source>
      <translation>Rien à compresser : aucun des éléments sélectionnés n’existe :</translation>
    </message>
    <message>
      <source>These files were gone before they could be added and are not in the archive:</source>
      <translation>Ces fichiers avaient disparu avant de pouvoir être ajoutés et ne sont pas dans l’archive :</translation>
    </message>
    <message>
      <source>These items are left out of the archive or stored otherwise than listed:</source>
      <translation>Ces éléments sont omis de l’archive ou stockés autrement que listés :</translation>
    </message>
    <message>
      <source>These items are stored under other names, as their names were taken:</source>
      <translation>Ces éléments sont stockés sous d’autres noms, car leurs noms étaient déjà pris :</translation>
    </message>
    <message>
      <source>Unknown error trying to create %1</source>
      <translation>Erreur inconnue lors de la création de %1</translation>
    </message>
  </context>
  <context>
    <name>ZipWriter</name>
    <message>
      <source>Cannot create %1: %2</source>
      <translation>Impossible de créer %1 : %2</translation>
    </message>
    <message>
      <source>Cannot get random bytes: %1</source>
      <translation>Impossible d’obtenir des octets aléatoires : %1</translation>
    </message>
    <message>
      <source>Cannot read %1: it grew past 4 GiB while it was read</source>
      <translation>Impossible de lire %1 : il a dépassé 4 Gio pendant la lecture</translation>
    </message>
    <message>
      <source>Cannot write %1: %2</source>
      <translation>Impossible d’écrire %1 : %2</translation>
    </message>
  </context>
  <context>
    <name>ZiptoDlg</name>
    <message>
      <source>AES-256 (strong)</source>
      <translation>AES-256 (robuste)</translation>
    </message>
    <message>
      <source>Archive name</source>
      <translation>Nom de l’archive</translation>
    </message>
    <message>
      <source>Best</source>
      <translation>Maximale</translation>
    </message>
    <message>
      <source>Browse</source>
      <translation>Parcourir</translation>
    </message>
    <message>
      <source>Cancel</source>
      <translation>Annuler</translation>
    </message>
    <message>
      <source>Compression level</source>
      <translation>Niveau de compression</translation>
    </message>
    <message>
      <source>Encryption</source>
      <translation>Chiffrement</translation>
    </message>
    <message>
      <source>Fast</source>
      <translation>Rapide</translation>
    </message>
    <message>
      <source>Fastest</source>
      <translation>La plus rapide</translation>
    </message>
    <message>
      <source>Good</source>
      <translation>Bonne</translation>
    </message>
    <message>
      <source>If you save this password it will be used when you select "Zip with saved password"</source>
      <translation>Si vous enregistrez ce mot de passe, il sera utilisé lorsque vous choisirez « Compresser avec le mot de passe enregistré »</translation>
    </message>
    <message>
      <source>Normal</source>
      <translation>Normale</translation>
    </message>
    <message>
      <source>Passwords do not match</source>
      <translation>Les mots de passe ne correspondent pas</translation>
    </message>
    <message>
      <source>Protect archive with password</source>
      <translation>Protéger l’archive par un mot de passe</translation>
    </message>
    <message>
      <source>Retype password for verification</source>
      <translation>Confirmer le mot de passe</translation>
    </message>
    <message>
      <source>Save password</source>
      <translation>Enregistrer le mot de passe</translation>
    </message>
    <message>
      <source>Set name and parameters for Zip</source>
      <translation>Nom et paramètres de l’archive ZIP</translation>
    </message>
    <message>
      <source>Start</source>
      <translation>Démarrer</translation>
    </message>
    <message>
      <source>Store</source>
      <translation>Stocker</translation>
    </message>
    <message>
      <source>The path "%1" doesn't exist.<byte value="xd"/>
Create it?</source>
      <translation>Le chemin « %1 » n’existe pas.<byte value="xd"/>
Le créer ?</translation>
    </message>
    <message>
      <source>Type password</source>
      <translation>Saisir le mot de passe</translation>
    </message>
    <message>
      <source>Unable to create folder: %1</source>
      <translation>Impossible de créer le dossier : %1</translation>
    </message>
    <message>
      <source>You must choose a name for the archive</source>
      <translation>Vous devez choisir un nom pour l’archive</translation>
    </message>
    <message>
      <source>You must fill in both password fields</source>
      <translation>Vous devez remplir les deux champs de mot de passe</translation>
    </message>
    <message>
      <source>You must retype password for verification</source>
      <translation>Vous devez confirmer le mot de passe</translation>
    </message>
    <message>
      <source>ZipCrypto (compatible)</source>
      <translation>ZipCrypto (compatible)</translation>
    </message>
  </context>
</TS>
