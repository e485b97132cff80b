<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
  <context>
    <name>Console</name>
    <message>
      <source> (y/N) </source>
      <translation> (s/N) </translation>
    </message>
    <message>
      <source>Password for %1: </source>
      <translation>Contraseña de %1: </translation>
    </message>
    <message>
      <source>Password: </source>
      <translation>Contraseña: </translation>
    </message>
    <message>
      <source>Retype password for verification: </source>
      <translation>Repita la contraseña para verificarla: </translation>
    </message>
    <message>
      <source>Retype password: </source>
      <translation>Repita la contraseña: </translation>
    </message>
    <message>
      <source>Save password (Y/n): </source>
      <translation>Guardar contraseña (S/n): </translation>
    </message>
    <message>
      <source>Save password (y/N): </source>
      <translation>Guardar contraseña (s/N): </translation>
    </message>
    <message>
      <source>Select a destination folder</source>
      <translation>Elija una carpeta de destino</translation>
    </message>
    <message>
      <source>Set a password: </source>
      <translation>Establezca una contraseña: </translation>
    </message>
    <message>
      <source>Type password: </source>
      <translation>Escriba la contraseña: </translation>
    </message>
    <message>
      <source>y</source>
      <comment>the short answer yes</comment>
      <translation>s</translation>
    </message>
    <message>
      <source>yes</source>
      <comment>the answer yes</comment>
      <translation>sí</translation>
    </message>
  </context>
  <context>
    <name>EntryName</name>
    <message>
      <source>(no name)</source>
      <translation>(sin nombre)</translation>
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
      <translation>Error desconocido al procesar %1</translation>
    </message>
  </context>
  <context>
    <name>FileError</name>
    <message>
      <source>%1 is a folder, not a file.</source>
      <translation>%1 es una carpeta, no un archivo.</translation>
    </message>
    <message>
      <source>%1 was not found.</source>
      <translation>No se encontró %1.</translation>
    </message>
    <message>
      <source>Access to %1 was denied.</source>
      <translation>Se denegó el acceso a %1.</translation>
    </message>
    <message>
      <source>An error occurred while accessing %1: %2.</source>
      <translation>Se produjo un error al acceder a %1: %2.</translation>
    </message>
    <message>
      <source>Disk full while accessing %1.</source>
      <translation>Disco lleno al acceder a %1.</translation>
    </message>
  </context>
  <context>
    <name>FreeSpace</name>
    <message>
      <source>%1 bytes</source>
      <translation>%1 bytes</translation>
    </message>
    <message>
      <source>Not enough free space in %1: the archive's files need %2, %3 are free.</source>
      <translation>No hay suficiente espacio libre en %1: los archivos del archivo comprimido necesitan %2 y hay %3 libres.</translation>
    </message>
  </context>
  <context>
    <name>JobDone</name>
    <message numerus="yes">
      <source>%1 earlier files were moved to the Trash.</source>
      <translation>
        <numerusform>%1 archivo anterior se movió a la papelera.</numerusform>
        <numerusform>%1 archivos anteriores se movieron a la papelera.</numerusform>
      </translation>
    </message>
    <message>
      <source>1 earlier file was moved to the Trash.</source>
      <translation>1 archivo anterior se movió a la papelera.</translation>
    </message>
    <message>
      <source>Created %1, %2</source>
      <translation>Creado %1, %2</translation>
    </message>
    <message numerus="yes">
      <source>Extracted %1 files to %2</source>
      <translation>
        <numerusform>%1 archivo extraído en %2</numerusform>
        <numerusform>%1 archivos extraídos en %2</numerusform>
      </translation>
    </message>
    <message>
      <source>Extracted 1 file to %1</source>
      <translation>1 archivo extraído en %1</translation>
    </message>
    <message>
      <source>Show the files</source>
      <translation>Mostrar los archivos</translation>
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
      <translation>%1: no se puede escribir</translation>
    </message>
    <message>
      <source>%1: left alone, it cannot be read</source>
      <translation>%1: se deja como está, no se puede leer</translation>
    </message>
    <message>
      <source>%1: left alone, it holds no &lt;actions&gt; list</source>
      <translation>%1: se deja como está, no contiene ninguna lista &lt;actions&gt;</translation>
    </message>
    <message>
      <source>%1: left alone, it links to nothing</source>
      <translation>%1: se deja como está, el enlace no apunta a nada</translation>
    </message>
    <message>
      <source>%1: left alone, not written by pelorix-menu</source>
      <translation>%1: se deja como está, no lo escribió pelorix-menu</translation>
    </message>
    <message>
      <source>An item with an empty name was selected.</source>
      <translation>Se seleccionó un elemento con el nombre vacío.</translation>
    </message>
    <message>
      <source>Cannot create a list file: %1</source>
      <translation>No se puede crear un archivo de lista: %1</translation>
    </message>
    <message>
      <source>Cannot find the full path of "%1": %2</source>
      <translation>No se puede obtener la ruta completa de «%1»: %2</translation>
    </message>
    <message>
      <source>Cannot start %1: %2</source>
      <translation>No se puede iniciar %1: %2</translation>
    </message>
    <message>
      <source>Cannot start pelorix: %1</source>
      <translation>No se puede iniciar pelorix: %1</translation>
    </message>
    <message>
      <source>Cannot write the list file: %1</source>
      <translation>No se puede escribir el archivo de lista: %1</translation>
    </message>
    <message>
      <source>No item was selected for %1.</source>
      <translation>No se seleccionó ningún elemento para %1.</translation>
    </message>
    <message>
      <source>Pelorix cannot take the item "%1": names holding "*" or a line break cannot be passed to it. Rename the item and try again.</source>
      <translation>Pelorix no puede recibir el elemento «%1»: no se le pueden pasar nombres que contengan «*» o un salto de línea. Cambie el nombre del elemento e inténtelo de nuevo.</translation>
    </message>
    <message>
      <source>Unknown verb "%1".</source>
      <translation>Verbo desconocido «%1».</translation>
    </message>
    <message>
      <source>changed %1</source>
      <translation>modificado: %1</translation>
    </message>
    <message>
      <source>left alone, it is not a Nemo actions layout (an object with a "toplevel" list)</source>
      <translation>se deja como está, no es una disposición de acciones de Nemo (un objeto con una lista «toplevel»)</translation>
    </message>
    <message>
      <source>left alone, it is not valid JSON (%1 at offset %2)</source>
      <translation>se deja como está, no es JSON válido (%1 en la posición %2)</translation>
    </message>
    <message>
      <source>usage: pelorix-menu VERB ITEM...
       pelorix-menu ARCHIVE
       pelorix-menu --install-menus | --remove-menus
VERB is one of ?Zip? ?Compress? ?ZipTo? ?ZipWithMPW? ?UnpackHere? ?UnpackToFolder?
?UnpackTo? ?Decompress? ?Test?
</source>
      <comment>the command lines and the verbs stay as they are</comment>
      <translation>uso: pelorix-menu VERBO ELEMENTO...
     pelorix-menu ARCHIVO
     pelorix-menu --install-menus | --remove-menus
VERBO es uno de ?Zip? ?Compress? ?ZipTo? ?ZipWithMPW? ?UnpackHere? ?UnpackToFolder?
?UnpackTo? ?Decompress? ?Test?
</translation>
    </message>
  </context>
  <context>
    <name>MPWDialog</name>
    <message>
      <source>Cancel</source>
      <translation>Cancelar</translation>
    </message>
    <message>
      <source>OK</source>
      <translation>Aceptar</translation>
    </message>
    <message>
      <source>Passwords do not match</source>
      <translation>Las contraseñas no coinciden</translation>
    </message>
    <message>
      <source>Retype password</source>
      <translation>Repita la contraseña</translation>
    </message>
    <message>
      <source>Save password</source>
      <translation>Guardar contraseña</translation>
    </message>
    <message>
      <source>Set a password</source>
      <translation>Establecer una contraseña</translation>
    </message>
    <message>
      <source>You must choose a password</source>
      <translation>Debe elegir una contraseña</translation>
    </message>
    <message>
      <source>You must fill in both password fields</source>
      <translation>Debe rellenar los dos campos de contraseña</translation>
    </message>
    <message>
      <source>You must retype password for verification</source>
      <translation>Debe repetir la contraseña para verificarla</translation>
    </message>
    <message>
      <source>You only have to do this once!
But you can change it when you select "Compress to ZIP…"</source>
      <translation>¡Solo tiene que hacerlo una vez!
Pero puede cambiarla al elegir «Comprimir en ZIP…»</translation>
    </message>
  </context>
  <context>
    <name>ManPage</name>
    <message>
      <source>start pelorix on a file manager's selection</source>
      <translation>iniciar pelorix con la selección de un gestor de archivos</translation>
    </message>
    <message>
      <source>zip files into one archive, or unpack or test a ZIP or RAR archive</source>
      <translation>comprimir archivos en un archivo comprimido, o extraer o comprobar un archivo ZIP o RAR</translation>
    </message>
  </context>
  <context>
    <name>Menu</name>
    <message>
      <source>Add to ZIP archive</source>
      <translation>Añadir a archivo ZIP</translation>
    </message>
    <message>
      <source>Archive Unpacker</source>
      <translation>Extractor de archivos comprimidos</translation>
    </message>
    <message>
      <source>Check every entry of the archive</source>
      <translation>Comprobar cada elemento del archivo</translation>
    </message>
    <message>
      <source>Choose the archive's name, compression level and password</source>
      <translation>Elegir el nombre, el nivel de compresión y la contraseña del archivo</translation>
    </message>
    <message>
      <source>Choose the folder to unpack into</source>
      <translation>Elegir la carpeta donde extraer</translation>
    </message>
    <message>
      <source>Compress to ZIP…</source>
      <translation>Comprimir en ZIP…</translation>
    </message>
    <message>
      <source>Default profile</source>
      <translation>Perfil predeterminado</translation>
    </message>
    <message>
      <source>Extract here</source>
      <translation>Extraer aquí</translation>
    </message>
    <message>
      <source>Extract to new folder</source>
      <translation>Extraer en carpeta nueva</translation>
    </message>
    <message>
      <source>Extract to…</source>
      <translation>Extraer en…</translation>
    </message>
    <message>
      <source>Test archive</source>
      <translation>Comprobar archivo</translation>
    </message>
    <message>
      <source>Unpack a ZIP or RAR archive next to itself</source>
      <translation>Extraer un archivo ZIP o RAR junto a sí mismo</translation>
    </message>
    <message>
      <source>Unpack the archive into a folder named after it</source>
      <translation>Extraer el archivo en una carpeta con su nombre</translation>
    </message>
    <message>
      <source>Unpack the archive next to itself</source>
      <translation>Extraer el archivo junto a sí mismo</translation>
    </message>
    <message>
      <source>Zip the selection into an archive named after it, beside it</source>
      <translation>Comprimir la selección en un archivo con su nombre, a su lado</translation>
    </message>
    <message>
      <source>Zip the selection under the saved password</source>
      <translation>Comprimir la selección con la contraseña guardada</translation>
    </message>
    <message>
      <source>Zip with saved password</source>
      <translation>Comprimir con la contraseña guardada</translation>
    </message>
  </context>
  <context>
    <name>MessageBoxes</name>
    <message numerus="yes">
      <source>%n more lines are in the details.</source>
      <translation>
        <numerusform>%n línea más está en los detalles.</numerusform>
        <numerusform>%n líneas más están en los detalles.</numerusform>
      </translation>
    </message>
  </context>
  <context>
    <name>MethodDecoders</name>
    <message>
      <source>%1 needs %2 MiB of memory, more than the %3 MiB allowed</source>
      <translation>%1 necesita %2 MiB de memoria, más que los %3 MiB permitidos</translation>
    </message>
    <message>
      <source>PPMd model damaged</source>
      <translation>modelo PPMd dañado</translation>
    </message>
    <message>
      <source>PPMd needs %1 MiB of memory, which is not to be had</source>
      <translation>PPMd necesita %1 MiB de memoria, que no se pueden obtener</translation>
    </message>
    <message>
      <source>PPMd order %1 is not valid</source>
      <translation>el orden PPMd %1 no es válido</translation>
    </message>
    <message>
      <source>code length</source>
      <translation>longitud de código</translation>
    </message>
    <message>
      <source>distance</source>
      <translation>distancia</translation>
    </message>
    <message>
      <source>invalid %1 code</source>
      <translation>código no válido (%1)</translation>
    </message>
    <message>
      <source>invalid %1 data</source>
      <translation>datos %1 no válidos</translation>
    </message>
    <message>
      <source>invalid PPMd code</source>
      <translation>código PPMd no válido</translation>
    </message>
    <message>
      <source>invalid Shannon-Fano tree</source>
      <translation>árbol de Shannon-Fano no válido</translation>
    </message>
    <message>
      <source>invalid Zstandard data (%1)</source>
      <translation>datos Zstandard no válidos (%1)</translation>
    </message>
    <message>
      <source>invalid bit length repeat</source>
      <translation>repetición de longitud de bits no válida</translation>
    </message>
    <message>
      <source>invalid block type</source>
      <translation>tipo de bloque no válido</translation>
    </message>
    <message>
      <source>invalid code -- missing end-of-block</source>
      <translation>código no válido -- falta el fin de bloque</translation>
    </message>
    <message>
      <source>invalid code lengths set</source>
      <translation>conjunto de longitudes de código no válido</translation>
    </message>
    <message>
      <source>invalid distance too far back</source>
      <translation>distancia no válida, demasiado atrás</translation>
    </message>
    <message>
      <source>invalid distances set</source>
      <translation>conjunto de distancias no válido</translation>
    </message>
    <message>
      <source>invalid follower index</source>
      <translation>índice de sucesor no válido</translation>
    </message>
    <message>
      <source>invalid follower set</source>
      <translation>conjunto de sucesores no válido</translation>
    </message>
    <message>
      <source>invalid literal/length code</source>
      <translation>código de literal/longitud no válido</translation>
    </message>
    <message>
      <source>invalid literal/lengths set</source>
      <translation>conjunto de literales/longitudes no válido</translation>
    </message>
    <message>
      <source>invalid shrink code</source>
      <translation>código shrink no válido</translation>
    </message>
    <message>
      <source>invalid shrink code width</source>
      <translation>anchura de código shrink no válida</translation>
    </message>
    <message>
      <source>invalid shrink control code</source>
      <translation>código de control shrink no válido</translation>
    </message>
    <message>
      <source>invalid stored block lengths</source>
      <translation>longitudes de bloque almacenado no válidas</translation>
    </message>
    <message>
      <source>length</source>
      <translation>longitud</translation>
    </message>
    <message>
      <source>literal</source>
      <translation>literal</translation>
    </message>
    <message>
      <source>literal/length</source>
      <translation>literal/longitud</translation>
    </message>
    <message>
      <source>method %1</source>
      <translation>método %1</translation>
    </message>
    <message>
      <source>not %1 data</source>
      <translation>no son datos %1</translation>
    </message>
    <message>
      <source>not enough memory for the decompressor</source>
      <translation>no hay suficiente memoria para descomprimir</translation>
    </message>
    <message>
      <source>the %1 data</source>
      <translation>los datos %1</translation>
    </message>
    <message>
      <source>the LZMA dictionary</source>
      <translation>el diccionario LZMA</translation>
    </message>
    <message>
      <source>the Zstandard window</source>
      <translation>la ventana de Zstandard</translation>
    </message>
    <message>
      <source>the data are longer than the entry's size</source>
      <translation>los datos superan el tamaño del elemento</translation>
    </message>
    <message>
      <source>the packed data end before the compressed stream does</source>
      <translation>los datos comprimidos terminan antes que el flujo</translation>
    </message>
    <message>
      <source>too many length symbols</source>
      <translation>demasiados símbolos de longitud</translation>
    </message>
    <message>
      <source>unknown PPMd restoration method %1</source>
      <translation>método de restauración PPMd %1 desconocido</translation>
    </message>
    <message>
      <source>unsupported %1 options</source>
      <translation>opciones %1 no admitidas</translation>
    </message>
    <message>
      <source>unsupported LZMA properties</source>
      <translation>propiedades LZMA no admitidas</translation>
    </message>
  </context>
  <context>
    <name>Output</name>
    <message>
      <source>the current folder</source>
      <translation>la carpeta actual</translation>
    </message>
  </context>
  <context>
    <name>PassedOver</name>
    <message>
      <source>Passed over %1: a file or a symbolic link stands in its path.</source>
      <translation>Se omitió %1: hay un archivo o un enlace simbólico en su ruta.</translation>
    </message>
    <message>
      <source>Passed over %1: it is a device, a pipe or a socket, which are never created.</source>
      <translation>Se omitió %1: es un dispositivo, una tubería o un socket, que nunca se crean.</translation>
    </message>
    <message>
      <source>Passed over %1: it is a link of a kind that is never created.</source>
      <translation>Se omitió %1: es un enlace de un tipo que nunca se crea.</translation>
    </message>
    <message>
      <source>Passed over %1: it would replace the archive being read.</source>
      <translation>Se omitió %1: reemplazaría el archivo que se está leyendo.</translation>
    </message>
    <message>
      <source>Passed over %1: its name holds a NUL character.</source>
      <translation>Se omitió %1: su nombre contiene un carácter NUL.</translation>
    </message>
    <message>
      <source>Passed over %1: its name names no file.</source>
      <translation>Se omitió %1: su nombre no designa ningún archivo.</translation>
    </message>
    <message>
      <source>Passed over %1: its path leads outside the destination folder.</source>
      <translation>Se omitió %1: su ruta sale de la carpeta de destino.</translation>
    </message>
    <message>
      <source>Passed over the link %1: its target %2 leads outside the destination folder.</source>
      <translation>Se omitió el enlace %1: su destino %2 sale de la carpeta de destino.</translation>
    </message>
    <message>
      <source>Passed over the link %1: its target %2 was not extracted by this run.</source>
      <translation>Se omitió el enlace %1: su destino %2 no se extrajo en esta operación.</translation>
    </message>
  </context>
  <context>
    <name>PasswordDialog</name>
    <message>
      <source>Cancel</source>
      <translation>Cancelar</translation>
    </message>
    <message>
      <source>OK</source>
      <translation>Aceptar</translation>
    </message>
    <message>
      <source>Password</source>
      <translation>Contraseña</translation>
    </message>
    <message>
      <source>Show password</source>
      <translation>Mostrar contraseña</translation>
    </message>
    <message>
      <source>Type a password</source>
      <translation>Escriba una contraseña</translation>
    </message>
  </context>
  <context>
    <name>PelorixDlg</name>
    <message>
      <source>%1: The archive is either in unknown format or damaged</source>
      <translation>%1: el archivo tiene un formato desconocido o está dañado</translation>
    </message>
    <message>
      <source>Cancel</source>
      <translation>Cancelar</translation>
    </message>
    <message>
      <source>Enter password for protected files</source>
      <translation>Escriba la contraseña de los archivos protegidos</translation>
    </message>
    <message>
      <source>No folder selected</source>
      <translation>No se seleccionó ninguna carpeta</translation>
    </message>
    <message>
      <source>Password was incorrect<byte value="xd"/>
Please try again</source>
      <translation>La contraseña era incorrecta<byte value="xd"/>
Inténtelo de nuevo</translation>
    </message>
    <message>
      <source>Test operation completed without errors</source>
      <translation>Comprobación terminada sin errores</translation>
    </message>
    <message>
      <source>Unable to create folder: %1</source>
      <translation>No se puede crear la carpeta: %1</translation>
    </message>
    <message>
      <source>Unable to open needed temporary file: %1<byte value="xd"/>
</source>
      <translation>No se puede abrir el archivo temporal necesario: %1<byte value="xd"/>
</translation>
    </message>
  </context>
  <context>
    <name>ProgressText</name>
    <message>
      <source>%1 h %2 min left</source>
      <translation>quedan %1 h %2 min</translation>
    </message>
    <message>
      <source>%1 min left</source>
      <translation>quedan %1 min</translation>
    </message>
    <message>
      <source>%1 of %2</source>
      <translation>%1 de %2</translation>
    </message>
    <message>
      <source>%1 s left</source>
      <translation>quedan %1 s</translation>
    </message>
    <message>
      <source>%1/s</source>
      <translation>%1/s</translation>
    </message>
    <message>
      <source>Archive: %1</source>
      <translation>Archivo: %1</translation>
    </message>
    <message>
      <source>Destination: %1</source>
      <translation>Destino: %1</translation>
    </message>
    <message>
      <source>Extracting %1</source>
      <translation>Extrayendo %1</translation>
    </message>
    <message>
      <source>Testing %1</source>
      <translation>Comprobando %1</translation>
    </message>
    <message>
      <source>Zipping to %1</source>
      <translation>Comprimiendo en %1</translation>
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
      <translation>Aceptar</translation>
    </message>
    <message>
      <source>Set Zip file to create</source>
      <translation>Archivo ZIP que se creará</translation>
    </message>
    <message>
      <source>Zip (*.zip)</source>
      <translation>ZIP (*.zip)</translation>
    </message>
    <message>
      <source>Zip files (*.zip)</source>
      <translation>Archivos ZIP (*.zip)</translation>
    </message>
  </context>
  <context>
    <name>QtFrontEnd</name>
    <message>
      <source>Select a destination folder</source>
      <translation>Elija una carpeta de destino</translation>
    </message>
  </context>
  <context>
    <name>RarMessages</name>
    <message>
      <source>
%-20s - CRC failed</source>
      <translation>
%-20s - error de CRC</translation>
    </message>
    <message>
      <source>
%-20s : packed data CRC failed in volume %s</source>
      <translation>
%-20s : error de CRC de los datos comprimidos en el volumen %s</translation>
    </message>
    <message>
      <source>
%s - the file header is corrupt</source>
      <translation>
%s - el encabezado del archivo está dañado</translation>
    </message>
    <message>
      <source>
CRC failed in the encrypted file %s. Corrupt file or wrong password.</source>
      <translation>
Error de CRC en el archivo cifrado %s. Archivo dañado o contraseña incorrecta.</translation>
    </message>
    <message>
      <source>
Cannot create %s</source>
      <translation>
No se puede crear %s</translation>
    </message>
    <message>
      <source>
Cannot create directory %s</source>
      <translation>
No se puede crear la carpeta %s</translation>
    </message>
    <message>
      <source>
Cannot find volume %s</source>
      <translation>
No se encuentra el volumen %s</translation>
    </message>
    <message>
      <source>
Cannot open %s</source>
      <translation>
No se puede abrir %s</translation>
    </message>
    <message>
      <source>
Cannot read contents of %s</source>
      <translation>
No se puede leer el contenido de %s</translation>
    </message>
    <message>
      <source>
Cannot unpack %s: its dictionary of %d MiB is larger than the 64 MiB the decoder reads</source>
      <translation>
No se puede extraer %s: su diccionario de %d MiB supera los 64 MiB que lee el descodificador</translation>
    </message>
    <message>
      <source>
Cannot unpack %s: the decoder could not be confined</source>
      <translation>
No se puede extraer %s: no se pudo aislar el descodificador</translation>
    </message>
    <message>
      <source>
ERROR: Corrupt %s data block</source>
      <translation>
ERROR: bloque de datos %s dañado</translation>
    </message>
    <message>
      <source>
ERROR: Not enough disk space for %s.</source>
      <translation>
ERROR: no hay suficiente espacio en disco para %s.</translation>
    </message>
    <message>
      <source>
No files to extract</source>
      <translation>
No hay archivos que extraer</translation>
    </message>
    <message>
      <source>
Not enough memory to unpack %s: it needs %d MiB, more than this computer can give</source>
      <translation>
No hay suficiente memoria para extraer %s: necesita %d MiB, más de lo que puede dar este equipo</translation>
    </message>
    <message>
      <source>
The archive header is corrupt</source>
      <translation>
El encabezado del archivo comprimido está dañado</translation>
    </message>
    <message>
      <source>
Unexpected end of archive</source>
      <translation>
Fin inesperado del archivo</translation>
    </message>
    <message>
      <source>
Unsupported archive format. Please update RAR to a newer version.</source>
      <translation>
Formato de archivo no admitido. Actualice RAR a una versión más reciente.</translation>
    </message>
    <message>
      <source>
WARNING: You need to start extraction from a previous volume to unpack %s</source>
      <translation>
ADVERTENCIA: para extraer %s debe empezar la extracción desde un volumen anterior</translation>
    </message>
    <message>
      <source>
You need RAR %d.%d to unpack it</source>
      <translation>
Se necesita RAR %d.%d para extraerlo</translation>
    </message>
    <message>
      <source>%1: The archive is either in unknown format or damaged</source>
      <translation>%1: el archivo tiene un formato desconocido o está dañado</translation>
    </message>
    <message>
      <source>Read error in the file %s</source>
      <translation>Error de lectura en el archivo %s</translation>
    </message>
    <message>
      <source>Write error in the file %s</source>
      <translation>Error de escritura en el archivo %s</translation>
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
        <numerusform>%n byte</numerusform>
        <numerusform>%n bytes</numerusform>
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
      <translation>1 byte</translation>
    </message>
  </context>
  <context>
    <name>UpdateCheck</name>
    <message>
      <source>No web browser could be started. To download the installer, open this address:<byte value="xd"/>
%1</source>
      <translation>No se pudo iniciar ningún navegador web. Para descargar el instalador, abra esta dirección:<byte value="xd"/>
%1</translation>
    </message>
    <message>
      <source>There is a new version available.<byte value="xd"/>
 Would you like to download the installer?</source>
      <translation>Hay una versión nueva disponible.<byte value="xd"/>
¿Desea descargar el instalador?</translation>
    </message>
  </context>
  <context>
    <name>ZipArchive</name>
    <message>
      <source>Cannot find volume %1</source>
      <translation>No se encuentra el volumen %1</translation>
    </message>
  </context>
  <context>
    <name>ZipDirectory</name>
    <message>
      <source>entries %1 and %2 share bytes of the archive</source>
      <translation>los elementos %1 y %2 comparten bytes del archivo</translation>
    </message>
    <message>
      <source>entry %1, %2: its data run into the central directory</source>
      <translation>elemento %1, %2: sus datos invaden el directorio central</translation>
    </message>
    <message>
      <source>it lies on disk %1, which the archive does not have</source>
      <translation>está en el disco %1, que el archivo no tiene</translation>
    </message>
    <message>
      <source>its data run past the end of the archive</source>
      <translation>sus datos van más allá del final del archivo</translation>
    </message>
    <message>
      <source>its local header is missing</source>
      <translation>falta su encabezado local</translation>
    </message>
    <message>
      <source>its local header names another file</source>
      <translation>su encabezado local nombra otro archivo</translation>
    </message>
    <message>
      <source>the central directory holds %1 whole records of the %2 it should</source>
      <translation>el directorio central contiene %1 registros completos de los %2 que debería</translation>
    </message>
  </context>
  <context>
    <name>ZipEntry</name>
    <message>
      <source>%1 Entry %2, %3.</source>
      <translation>%1 Elemento %2, %3.</translation>
    </message>
    <message>
      <source>%1 Entry %2, %3: %4.</source>
      <translation>%1 Elemento %2, %3: %4.</translation>
    </message>
    <message>
      <source>Cannot decompress %1: its compression method, %2 (%3), is not supported.</source>
      <translation>No se puede descomprimir %1: su método de compresión, %2 (%3), no es compatible.</translation>
    </message>
    <message>
      <source>Cannot decrypt %1: its encryption method is not supported.</source>
      <translation>No se puede descifrar %1: su método de cifrado no es compatible.</translation>
    </message>
    <message>
      <source>its data end after %1 of its %2 bytes</source>
      <translation>sus datos terminan tras %1 de sus %2 bytes</translation>
    </message>
    <message>
      <source>its encrypted data are shorter than their header</source>
      <translation>sus datos cifrados son más cortos que su encabezado</translation>
    </message>
    <message>
      <source>its encrypted data are too short</source>
      <translation>sus datos cifrados son demasiado cortos</translation>
    </message>
    <message>
      <source>its link target is longer than a path can be</source>
      <translation>el destino de su enlace es más largo de lo que puede ser una ruta</translation>
    </message>
  </context>
  <context>
    <name>ZipError</name>
    <message>
      <source>Action aborted.</source>
      <translation>Acción cancelada.</translation>
    </message>
    <message>
      <source>An incorrect password set for the file being decrypted.</source>
      <translation>Se indicó una contraseña incorrecta para el archivo que se descifra.</translation>
    </message>
    <message>
      <source>Bzip2 library error (data error).</source>
      <translation>Error de la biblioteca Bzip2 (error de datos).</translation>
    </message>
    <message>
      <source>Crc is mismatched.</source>
      <translation>El CRC no coincide.</translation>
    </message>
    <message>
      <source>Damaged or not a zip file.</source>
      <translation>Archivo dañado o que no es ZIP.</translation>
    </message>
    <message>
      <source>Error while removing a file</source>
      <translation>Error al eliminar un archivo</translation>
    </message>
    <message>
      <source>Mismatched authentication code in WinZip AEC decrypted data.</source>
      <translation>El código de autenticación no coincide en los datos descifrados con WinZip AEC.</translation>
    </message>
    <message>
      <source>Not enough memory.</source>
      <translation>No hay suficiente memoria.</translation>
    </message>
    <message>
      <source>The central directory was not found in the archive (or you were trying to open not the last volume of a segmented archive).</source>
      <translation>No se encontró el directorio central en el archivo (o intentó abrir un volumen que no es el último de un archivo segmentado).</translation>
    </message>
    <message>
      <source>Unknown error.</source>
      <translation>Error desconocido.</translation>
    </message>
    <message>
      <source>Zlib library error (data error).</source>
      <translation>Error de la biblioteca Zlib (error de datos).</translation>
    </message>
  </context>
  <context>
    <name>ZipJob</name>
    <message>
      <source>%1 as %2</source>
      <translation>%1 como %2</translation>
    </message>
    <message>
      <source>%1 changed size while it was read: stored as read</source>
      <translation>%1 cambió de tamaño mientras se leía: se guardó tal como se leyó</translation>
    </message>
    <message>
      <source>%1 is a device, not a file: left out</source>
      <translation>%1 es un dispositivo, no un archivo: se omitió</translation>
    </message>
    <message>
      <source>%1 is a pipe, not a file: left out</source>
      <translation>%1 es una tubería, no un archivo: se omitió</translation>
    </message>
    <message>
      <source>%1 is a socket, not a file: left out</source>
      <translation>%1 es un socket, no un archivo: se omitió</translation>
    </message>
    <message>
      <source>%1 is another name of %2: left out</source>
      <translation>%1 es otro nombre de %2: se omitió</translation>
    </message>
    <message>
      <source>%1 is no longer what was listed: left out</source>
      <translation>%1 ya no es lo que se listó: se omitió</translation>
    </message>
    <message numerus="yes">
      <source>(and %n more)</source>
      <translation>
        <numerusform>(y %n más)</numerusform>
        <numerusform>(y %n más)</numerusform>
      </translation>
    </message>
    <message>
      <source>Cannot compress %1: %2</source>
      <translation>No se puede comprimir %1: %2</translation>
    </message>
    <message>
      <source>Cannot open %1: %2</source>
      <translation>No se puede abrir %1: %2</translation>
    </message>
    <message>
      <source>Cannot open folder %1: %2</source>
      <translation>No se puede abrir la carpeta %1: %2</translation>
    </message>
    <message>
      <source>Cannot read %1: %2</source>
      <translation>No se puede leer %1: %2</translation>
    </message>
    <message>
      <source>Cannot read link %1: %2</source>
      <translation>No se puede leer el enlace %1: %2</translation>
    </message>
    <message>
      <source>Error trying to create Zip file.<byte value="xd"/>
%1</source>
      <translation>Error al crear el archivo ZIP.<byte value="xd"/>
%1</translation>
    </message>
    <message>
      <source>Nothing to zip: no item was selected.</source>
      <translation>Nada que comprimir: no se seleccionó ningún elemento.</translation>
    </message>
    <message>
      <source>Nothing to zip: none of the selected items exists:</source>
      <translation>Nada que comprimir: no existe ninguno de los elementos seleccionados:</translation>
    </message>
    <message>
      <source>These files were gone before they could be added and are not in the archive:</source>
      <translation>Estos archivos desaparecieron antes de poder añadirse y no están en el archivo:</translation>
    </message>
    <message>
      <source>These items are left out of the archive or stored otherwise than listed:</source>
      <translation>Estos elementos se omitieron del archivo o se guardaron de otro modo que el listado:</translation>
    </message>
    <message>
      <source>These items are stored under other names, as their names were taken:</source>
      <translation>Estos elementos se guardaron con otros nombres, porque sus nombres ya estaban ocupados:</translation>
    </message>
    <message>
      <source>Unknown error trying to create %1</source>
      <translation>Error desconocido al crear %1</translation>
    </message>
  </context>
  <context>
    <name>ZipWriter</name>
    <message>
      <source>Cannot create %1: %2</source>
      <translation>No se puede crear %1: %2</translation>
    </message>
    <message>
      <source>Cannot get random bytes: %1</source>
      <translation>No se pueden obtener bytes aleatorios: %1</translation>
    </message>
    <message>
      <source>Cannot read %1: it grew past 4 GiB while it was read</source>
      <translation>No se puede leer %1: superó los 4 GiB mientras se leía</translation>
    </message>
    <message>
      <source>Cannot write %1: %2</source>
      <translation>No se puede escribir %1: %2</translation>
    </message>
  </context>
  <context>
    <name>ZiptoDlg</name>
    <message>
      <source>AES-256 (strong)</source>
      <translation>AES-256 (robusto)</translation>
    </message>
    <message>
      <source>Archive name</source>
      <translation>Nombre del archivo</translation>
    </message>
    <message>
      <source>Best</source>
      <translation>La mejor</translation>
    </message>
    <message>
      <source>Browse</source>
      <translation>Examinar</translation>
    </message>
    <message>
      <source>Cancel</source>
      <translation>Cancelar</translation>
    </message>
    <message>
      <source>Compression level</source>
      <translation>Nivel de compresión</translation>
    </message>
    <message>
      <source>Encryption</source>
      <translation>Cifrado</translation>
    </message>
    <message>
      <source>Fast</source>
      <translation>Rápida</translation>
    </message>
    <message>
      <source>Fastest</source>
      <translation>La más rápida</translation>
    </message>
    <message>
      <source>Good</source>
      <translation>Buena</translation>
    </message>
    <message>
      <source>If you save this password it will be used when you select "Zip with saved password"</source>
      <translation>Si guarda esta contraseña, se usará al elegir «Comprimir con la contraseña guardada»</translation>
    </message>
    <message>
      <source>Normal</source>
      <translation>Normal</translation>
    </message>
    <message>
      <source>Passwords do not match</source>
      <translation>Las contraseñas no coinciden</translation>
    </message>
    <message>
      <source>Protect archive with password</source>
      <translation>Proteger el archivo con contraseña</translation>
    </message>
    <message>
      <source>Retype password for verification</source>
      <translation>Repita la contraseña para verificarla</translation>
    </message>
    <message>
      <source>Save password</source>
      <translation>Guardar contraseña</translation>
    </message>
    <message>
      <source>Set name and parameters for Zip</source>
      <translation>Nombre y parámetros del archivo ZIP</translation>
    </message>
    <message>
      <source>Start</source>
      <translation>Iniciar</translation>
    </message>
    <message>
      <source>Store</source>
      <translation>Almacenar</translation>
    </message>
    <message>
      <source>The path "%1" doesn't exist.<byte value="xd"/>
Create it?</source>
      <translation>La ruta «%1» no existe.<byte value="xd"/>
¿Desea crearla?</translation>
    </message>
    <message>
      <source>Type password</source>
      <translation>Escriba la contraseña</translation>
    </message>
    <message>
      <source>Unable to create folder: %1</source>
      <translation>No se puede crear la carpeta: %1</translation>
    </message>
    <message>
      <source>You must choose a name for the archive</source>
      <translation>Debe elegir un nombre para el archivo</translation>
    </message>
    <message>
      <source>You must fill in both password fields</source>
      <translation>Debe rellenar los dos campos de contraseña</translation>
    </message>
    <message>
      <source>You must retype password for verification</source>
      <translation>Debe repetir la contraseña para verificarla</translation>
    </message>
    <message>
      <source>ZipCrypto (compatible)</source>
      <translation>ZipCrypto (compatible)</translation>
    </message>
  </context>
</TS>
