<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
  <context>
    <name>Console</name>
    <message>
      <source> (y/N) </source>
      <translation> (д/Н) </translation>
    </message>
    <message>
      <source>Password for %1: </source>
      <translation>Пароль для %1: </translation>
    </message>
    <message>
      <source>Password: </source>
      <translation>Пароль: </translation>
    </message>
    <message>
      <source>Retype password for verification: </source>
      <translation>Повторите пароль для проверки: </translation>
    </message>
    <message>
      <source>Retype password: </source>
      <translation>Повторите пароль: </translation>
    </message>
    <message>
      <source>Save password (Y/n): </source>
      <translation>Сохранить пароль (Д/н): </translation>
    </message>
    <message>
      <source>Save password (y/N): </source>
      <translation>Сохранить пароль (д/Н): </translation>
    </message>
    <message>
      <source>Select a destination folder</source>
      <translation>Выберите папку назначения</translation>
    </message>
    <message>
      <source>Set a password: </source>
      <translation>Задайте пароль: </translation>
    </message>
    <message>
      <source>Type password: </source>
      <translation>Введите пароль: </translation>
    </message>
    <message>
      <source>y</source>
      <comment>the short answer yes</comment>
      <translation>д</translation>
    </message>
    <message>
      <source>yes</source>
      <comment>the answer yes</comment>
      <translation>да</translation>
    </message>
  </context>
  <context>
    <name>EntryName</name>
    <message>
      <source>(no name)</source>
      <translation>(без имени)</translation>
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
      <translation>Неизвестная ошибка при обработке %1</translation>
    </message>
  </context>
  <context>
    <name>FileError</name>
    <message>
      <source>%1 is a folder, not a file.</source>
      <translation>%1 — это папка, а не файл.</translation>
    </message>
    <message>
      <source>%1 was not found.</source>
      <translation>Не найдено: %1.</translation>
    </message>
    <message>
      <source>Access to %1 was denied.</source>
      <translation>Доступ запрещён: %1.</translation>
    </message>
    <message>
      <source>An error occurred while accessing %1: %2.</source>
      <translation>Ошибка доступа (%1): %2.</translation>
    </message>
    <message>
      <source>Disk full while accessing %1.</source>
      <translation>Диск переполнен: %1.</translation>
    </message>
  </context>
  <context>
    <name>FreeSpace</name>
    <message>
      <source>%1 bytes</source>
      <translation>%1 байт</translation>
    </message>
    <message>
      <source>Not enough free space in %1: the archive's files need %2, %3 are free.</source>
      <translation>Недостаточно свободного места (%1): файлам архива нужно %2, свободно %3.</translation>
    </message>
  </context>
  <context>
    <name>JobDone</name>
    <message numerus="yes">
      <source>%1 earlier files were moved to the Trash.</source>
      <translation>
        <numerusform>%1 прежний файл перемещён в корзину.</numerusform>
        <numerusform>%1 прежних файла перемещены в корзину.</numerusform>
        <numerusform>%1 прежних файлов перемещены в корзину.</numerusform>
      </translation>
    </message>
    <message>
      <source>1 earlier file was moved to the Trash.</source>
      <translation>1 прежний файл перемещён в корзину.</translation>
    </message>
    <message>
      <source>Created %1, %2</source>
      <translation>Создан %1, %2</translation>
    </message>
    <message numerus="yes">
      <source>Extracted %1 files to %2</source>
      <translation>
        <numerusform>Распакован %1 файл в %2</numerusform>
        <numerusform>Распаковано %1 файла в %2</numerusform>
        <numerusform>Распаковано %1 файлов в %2</numerusform>
      </translation>
    </message>
    <message>
      <source>Extracted 1 file to %1</source>
      <translation>Распакован 1 файл в %1</translation>
    </message>
    <message>
      <source>Show the files</source>
      <translation>Показать файлы</translation>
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
      <translation>%1: не удаётся записать</translation>
    </message>
    <message>
      <source>%1: left alone, it cannot be read</source>
      <translation>%1: оставлен без изменений, его не удаётся прочитать</translation>
    </message>
    <message>
      <source>%1: left alone, it holds no &lt;actions&gt; list</source>
      <translation>%1: оставлен без изменений, в нём нет списка &lt;actions&gt;</translation>
    </message>
    <message>
      <source>%1: left alone, it links to nothing</source>
      <translation>%1: оставлен без изменений, ссылка никуда не ведёт</translation>
    </message>
    <message>
      <source>%1: left alone, not written by pelorix-menu</source>
      <translation>%1: оставлен без изменений, записан не pelorix-menu</translation>
    </message>
    <message>
      <source>An item with an empty name was selected.</source>
      <translation>Выбран объект с пустым именем.</translation>
    </message>
    <message>
      <source>Cannot create a list file: %1</source>
      <translation>Не удаётся создать файл списка: %1</translation>
    </message>
    <message>
      <source>Cannot find the full path of "%1": %2</source>
      <translation>Не удаётся определить полный путь «%1»: %2</translation>
    </message>
    <message>
      <source>Cannot start %1: %2</source>
      <translation>Не удаётся запустить %1: %2</translation>
    </message>
    <message>
      <source>Cannot start pelorix: %1</source>
      <translation>Не удаётся запустить pelorix: %1</translation>
    </message>
    <message>
      <source>Cannot write the list file: %1</source>
      <translation>Не удаётся записать файл списка: %1</translation>
    </message>
    <message>
      <source>No item was selected for %1.</source>
      <translation>Для %1 ничего не выбрано.</translation>
    </message>
    <message>
      <source>Pelorix cannot take the item "%1": names holding "*" or a line break cannot be passed to it. Rename the item and try again.</source>
      <translation>Pelorix не может принять объект «%1»: имена со знаком «*» или переводом строки передать ему нельзя. Переименуйте объект и повторите попытку.</translation>
    </message>
    <message>
      <source>Unknown verb "%1".</source>
      <translation>Неизвестная команда «%1».</translation>
    </message>
    <message>
      <source>changed %1</source>
      <translation>изменено: %1</translation>
    </message>
    <message>
      <source>left alone, it is not a Nemo actions layout (an object with a "toplevel" list)</source>
      <translation>оставлен без изменений, это не раскладка действий Nemo (объект со списком «toplevel»)</translation>
    </message>
    <message>
      <source>left alone, it is not valid JSON (%1 at offset %2)</source>
      <translation>оставлен без изменений, это не корректный JSON (%1 в позиции %2)</translation>
    </message>
    <message>
      <source>usage: pelorix-menu VERB ITEM...
       pelorix-menu ARCHIVE
       pelorix-menu --install-menus | --remove-menus
VERB is one of ?Zip? ?Compress? ?ZipTo? ?ZipWithMPW? ?UnpackHere? ?UnpackToFolder?
?UnpackTo? ?Decompress? ?Test?
</source>
      <comment>the command lines and the verbs stay as they are</comment>
      <translation>использование: pelorix-menu КОМАНДА ОБЪЕКТ...
               pelorix-menu АРХИВ
               pelorix-menu --install-menus | --remove-menus
КОМАНДА — одна из ?Zip? ?Compress? ?ZipTo? ?ZipWithMPW? ?UnpackHere? ?UnpackToFolder?
?UnpackTo? ?Decompress? ?Test?
</translation>
    </message>
  </context>
  <context>
    <name>MPWDialog</name>
    <message>
      <source>Cancel</source>
      <translation>Отмена</translation>
    </message>
    <message>
      <source>OK</source>
      <translation>OK</translation>
    </message>
    <message>
      <source>Passwords do not match</source>
      <translation>Пароли не совпадают</translation>
    </message>
    <message>
      <source>Retype password</source>
      <translation>Повторите пароль</translation>
    </message>
    <message>
      <source>Save password</source>
      <translation>Сохранить пароль</translation>
    </message>
    <message>
      <source>Set a password</source>
      <translation>Задайте пароль</translation>
    </message>
    <message>
      <source>You must choose a password</source>
      <translation>Нужно задать пароль</translation>
    </message>
    <message>
      <source>You must fill in both password fields</source>
      <translation>Нужно заполнить оба поля пароля</translation>
    </message>
    <message>
      <source>You must retype password for verification</source>
      <translation>Нужно повторить пароль для проверки</translation>
    </message>
    <message>
      <source>You only have to do this once!
But you can change it when you select "Compress to ZIP…"</source>
      <translation>Это нужно сделать только один раз!
Но его можно изменить, выбрав «Сжать в ZIP…»</translation>
    </message>
  </context>
  <context>
    <name>ManPage</name>
    <message>
      <source>start pelorix on a file manager's selection</source>
      <translation>запустить pelorix для выделенного в файловом менеджере</translation>
    </message>
    <message>
      <source>zip files into one archive, or unpack or test a ZIP or RAR archive</source>
      <translation>упаковать файлы в один архив или распаковать либо проверить архив ZIP или RAR</translation>
    </message>
  </context>
  <context>
    <name>Menu</name>
    <message>
      <source>Add to ZIP archive</source>
      <translation>Добавить в архив ZIP</translation>
    </message>
    <message>
      <source>Archive Unpacker</source>
      <translation>Распаковщик архивов</translation>
    </message>
    <message>
      <source>Check every entry of the archive</source>
      <translation>Проверить каждый элемент архива</translation>
    </message>
    <message>
      <source>Choose the archive's name, compression level and password</source>
      <translation>Выбрать имя архива, степень сжатия и пароль</translation>
    </message>
    <message>
      <source>Choose the folder to unpack into</source>
      <translation>Выбрать папку для распаковки</translation>
    </message>
    <message>
      <source>Compress to ZIP…</source>
      <translation>Сжать в ZIP…</translation>
    </message>
    <message>
      <source>Default profile</source>
      <translation>Профиль по умолчанию</translation>
    </message>
    <message>
      <source>Extract here</source>
      <translation>Распаковать здесь</translation>
    </message>
    <message>
      <source>Extract to new folder</source>
      <translation>Распаковать в новую папку</translation>
    </message>
    <message>
      <source>Extract to…</source>
      <translation>Распаковать в…</translation>
    </message>
    <message>
      <source>Test archive</source>
      <translation>Проверить архив</translation>
    </message>
    <message>
      <source>Unpack a ZIP or RAR archive next to itself</source>
      <translation>Распаковать архив ZIP или RAR рядом с ним</translation>
    </message>
    <message>
      <source>Unpack the archive into a folder named after it</source>
      <translation>Распаковать архив в папку с его именем</translation>
    </message>
    <message>
      <source>Unpack the archive next to itself</source>
      <translation>Распаковать архив рядом с ним</translation>
    </message>
    <message>
      <source>Zip the selection into an archive named after it, beside it</source>
      <translation>Упаковать выделенное в архив с его именем рядом с ним</translation>
    </message>
    <message>
      <source>Zip the selection under the saved password</source>
      <translation>Упаковать выделенное с сохранённым паролем</translation>
    </message>
    <message>
      <source>Zip with saved password</source>
      <translation>Упаковать с сохранённым паролем</translation>
    </message>
  </context>
  <context>
    <name>MessageBoxes</name>
    <message numerus="yes">
      <source>%n more lines are in the details.</source>
      <translation>
        <numerusform>Ещё %n строка — в подробностях.</numerusform>
        <numerusform>Ещё %n строки — в подробностях.</numerusform>
        <numerusform>Ещё %n строк — в подробностях.</numerusform>
      </translation>
    </message>
  </context>
  <context>
    <name>MethodDecoders</name>
    <message>
      <source>%1 needs %2 MiB of memory, more than the %3 MiB allowed</source>
      <translation>%1: нужно %2 МиБ памяти, больше допустимых %3 МиБ</translation>
    </message>
    <message>
      <source>PPMd model damaged</source>
      <translation>модель PPMd повреждена</translation>
    </message>
    <message>
      <source>PPMd needs %1 MiB of memory, which is not to be had</source>
      <translation>PPMd нужно %1 МиБ памяти, которых не получить</translation>
    </message>
    <message>
      <source>PPMd order %1 is not valid</source>
      <translation>недопустимый порядок PPMd %1</translation>
    </message>
    <message>
      <source>code length</source>
      <translation>длина кода</translation>
    </message>
    <message>
      <source>distance</source>
      <translation>расстояние</translation>
    </message>
    <message>
      <source>invalid %1 code</source>
      <translation>недопустимый код (%1)</translation>
    </message>
    <message>
      <source>invalid %1 data</source>
      <translation>недопустимые данные %1</translation>
    </message>
    <message>
      <source>invalid PPMd code</source>
      <translation>недопустимый код PPMd</translation>
    </message>
    <message>
      <source>invalid Shannon-Fano tree</source>
      <translation>недопустимое дерево Шеннона — Фано</translation>
    </message>
    <message>
      <source>invalid Zstandard data (%1)</source>
      <translation>недопустимые данные Zstandard (%1)</translation>
    </message>
    <message>
      <source>invalid bit length repeat</source>
      <translation>недопустимый повтор длины в битах</translation>
    </message>
    <message>
      <source>invalid block type</source>
      <translation>недопустимый тип блока</translation>
    </message>
    <message>
      <source>invalid code -- missing end-of-block</source>
      <translation>недопустимый код -- нет конца блока</translation>
    </message>
    <message>
      <source>invalid code lengths set</source>
      <translation>недопустимый набор длин кодов</translation>
    </message>
    <message>
      <source>invalid distance too far back</source>
      <translation>недопустимое расстояние, слишком далеко назад</translation>
    </message>
    <message>
      <source>invalid distances set</source>
      <translation>недопустимый набор расстояний</translation>
    </message>
    <message>
      <source>invalid follower index</source>
      <translation>недопустимый индекс последователя</translation>
    </message>
    <message>
      <source>invalid follower set</source>
      <translation>недопустимый набор последователей</translation>
    </message>
    <message>
      <source>invalid literal/length code</source>
      <translation>недопустимый код литерала/длины</translation>
    </message>
    <message>
      <source>invalid literal/lengths set</source>
      <translation>недопустимый набор литералов/длин</translation>
    </message>
    <message>
      <source>invalid shrink code</source>
      <translation>недопустимый код shrink</translation>
    </message>
    <message>
      <source>invalid shrink code width</source>
      <translation>недопустимая ширина кода shrink</translation>
    </message>
    <message>
      <source>invalid shrink control code</source>
      <translation>недопустимый управляющий код shrink</translation>
    </message>
    <message>
      <source>invalid stored block lengths</source>
      <translation>недопустимые длины несжатого блока</translation>
    </message>
    <message>
      <source>length</source>
      <translation>длина</translation>
    </message>
    <message>
      <source>literal</source>
      <translation>литерал</translation>
    </message>
    <message>
      <source>literal/length</source>
      <translation>литерал/длина</translation>
    </message>
    <message>
      <source>method %1</source>
      <translation>метод %1</translation>
    </message>
    <message>
      <source>not %1 data</source>
      <translation>не данные %1</translation>
    </message>
    <message>
      <source>not enough memory for the decompressor</source>
      <translation>недостаточно памяти для распаковки</translation>
    </message>
    <message>
      <source>the %1 data</source>
      <translation>данные %1</translation>
    </message>
    <message>
      <source>the LZMA dictionary</source>
      <translation>словарь LZMA</translation>
    </message>
    <message>
      <source>the Zstandard window</source>
      <translation>окно Zstandard</translation>
    </message>
    <message>
      <source>the data are longer than the entry's size</source>
      <translation>данные длиннее указанного размера элемента</translation>
    </message>
    <message>
      <source>the packed data end before the compressed stream does</source>
      <translation>сжатые данные кончаются раньше потока</translation>
    </message>
    <message>
      <source>too many length symbols</source>
      <translation>слишком много символов длины</translation>
    </message>
    <message>
      <source>unknown PPMd restoration method %1</source>
      <translation>неизвестный метод восстановления PPMd %1</translation>
    </message>
    <message>
      <source>unsupported %1 options</source>
      <translation>неподдерживаемые параметры %1</translation>
    </message>
    <message>
      <source>unsupported LZMA properties</source>
      <translation>неподдерживаемые свойства LZMA</translation>
    </message>
  </context>
  <context>
    <name>Output</name>
    <message>
      <source>the current folder</source>
      <translation>текущая папка</translation>
    </message>
  </context>
  <context>
    <name>PassedOver</name>
    <message>
      <source>Passed over %1: a file or a symbolic link stands in its path.</source>
      <translation>%1 пропущен: на его пути стоит файл или символическая ссылка.</translation>
    </message>
    <message>
      <source>Passed over %1: it is a device, a pipe or a socket, which are never created.</source>
      <translation>%1 пропущен: это устройство, канал или сокет, а они никогда не создаются.</translation>
    </message>
    <message>
      <source>Passed over %1: it is a link of a kind that is never created.</source>
      <translation>%1 пропущен: это ссылка такого вида, который никогда не создаётся.</translation>
    </message>
    <message>
      <source>Passed over %1: it would replace the archive being read.</source>
      <translation>%1 пропущен: он заменил бы читаемый архив.</translation>
    </message>
    <message>
      <source>Passed over %1: its name holds a NUL character.</source>
      <translation>%1 пропущен: в его имени есть символ NUL.</translation>
    </message>
    <message>
      <source>Passed over %1: its name names no file.</source>
      <translation>%1 пропущен: его имя не называет никакого файла.</translation>
    </message>
    <message>
      <source>Passed over %1: its path leads outside the destination folder.</source>
      <translation>%1 пропущен: его путь ведёт за пределы папки назначения.</translation>
    </message>
    <message>
      <source>Passed over the link %1: its target %2 leads outside the destination folder.</source>
      <translation>Ссылка %1 пропущена: её цель %2 ведёт за пределы папки назначения.</translation>
    </message>
    <message>
      <source>Passed over the link %1: its target %2 was not extracted by this run.</source>
      <translation>Ссылка %1 пропущена: её цель %2 не была распакована в этом запуске.</translation>
    </message>
  </context>
  <context>
    <name>PasswordDialog</name>
    <message>
      <source>Cancel</source>
      <translation>Отмена</translation>
    </message>
    <message>
      <source>OK</source>
      <translation>OK</translation>
    </message>
    <message>
      <source>Password</source>
      <translation>Пароль</translation>
    </message>
    <message>
      <source>Show password</source>
      <translation>Показать пароль</translation>
    </message>
    <message>
      <source>Type a password</source>
      <translation>Введите пароль</translation>
    </message>
  </context>
  <context>
    <name>PelorixDlg</name>
    <message>
      <source>%1: The archive is either in unknown format or damaged</source>
      <translation>%1: архив имеет неизвестный формат или повреждён</translation>
    </message>
    <message>
      <source>Cancel</source>
      <translation>Отмена</translation>
    </message>
    <message>
      <source>Enter password for protected files</source>
      <translation>Введите пароль для защищённых файлов</translation>
    </message>
    <message>
      <source>No folder selected</source>
      <translation>Папка не выбрана</translation>
    </message>
    <message>
      <source>Password was incorrect<byte value="xd"/>
Please try again</source>
      <translation>Неверный пароль<byte value="xd"/>
Попробуйте ещё раз</translation>
    </message>
    <message>
      <source>Test operation completed without errors</source>
      <translation>Проверка завершена без ошибок</translation>
    </message>
    <message>
      <source>Unable to create folder: %1</source>
      <translation>Не удаётся создать папку: %1</translation>
    </message>
    <message>
      <source>Unable to open needed temporary file: %1<byte value="xd"/>
</source>
      <translation>Не удаётся открыть нужный временный файл: %1<byte value="xd"/>
</translation>
    </message>
  </context>
  <context>
    <name>ProgressText</name>
    <message>
      <source>%1 h %2 min left</source>
      <translation>осталось %1 ч %2 мин</translation>
    </message>
    <message>
      <source>%1 min left</source>
      <translation>осталось %1 мин</translation>
    </message>
    <message>
      <source>%1 of %2</source>
      <translation>%1 из %2</translation>
    </message>
    <message>
      <source>%1 s left</source>
      <translation>осталось %1 с</translation>
    </message>
    <message>
      <source>%1/s</source>
      <translation>%1/с</translation>
    </message>
    <message>
      <source>Archive: %1</source>
      <translation>Архив: %1</translation>
    </message>
    <message>
      <source>Destination: %1</source>
      <translation>Назначение: %1</translation>
    </message>
    <message>
      <source>Extracting %1</source>
      <translation>Распаковка %1</translation>
    </message>
    <message>
      <source>Testing %1</source>
      <translation>Проверка %1</translation>
    </message>
    <message>
      <source>Zipping to %1</source>
      <translation>Упаковка в %1</translation>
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
      <translation>Создаваемый файл ZIP</translation>
    </message>
    <message>
      <source>Zip (*.zip)</source>
      <translation>ZIP (*.zip)</translation>
    </message>
    <message>
      <source>Zip files (*.zip)</source>
      <translation>Файлы ZIP (*.zip)</translation>
    </message>
  </context>
  <context>
    <name>QtFrontEnd</name>
    <message>
      <source>Select a destination folder</source>
      <translation>Выберите папку назначения</translation>
    </message>
  </context>
  <context>
    <name>RarMessages</name>
    <message>
      <source>
%-20s - CRC failed</source>
      <translation>
%-20s - ошибка CRC</translation>
    </message>
    <message>
      <source>
%-20s : packed data CRC failed in volume %s</source>
      <translation>
%-20s : ошибка CRC сжатых данных в томе %s</translation>
    </message>
    <message>
      <source>
%s - the file header is corrupt</source>
      <translation>
%s - заголовок файла повреждён</translation>
    </message>
    <message>
      <source>
CRC failed in the encrypted file %s. Corrupt file or wrong password.</source>
      <translation>
Ошибка CRC в зашифрованном файле %s. Файл повреждён или пароль неверен.</translation>
    </message>
    <message>
      <source>
Cannot create %s</source>
      <translation>
Не удаётся создать %s</translation>
    </message>
    <message>
      <source>
Cannot create directory %s</source>
      <translation>
Не удаётся создать папку %s</translation>
    </message>
    <message>
      <source>
Cannot find volume %s</source>
      <translation>
Не найден том %s</translation>
    </message>
    <message>
      <source>
Cannot open %s</source>
      <translation>
Не удаётся открыть %s</translation>
    </message>
    <message>
      <source>
Cannot read contents of %s</source>
      <translation>
Не удаётся прочитать содержимое %s</translation>
    </message>
    <message>
      <source>
Cannot unpack %s: its dictionary of %d MiB is larger than the 64 MiB the decoder reads</source>
      <translation>
Не удаётся распаковать %s: его словарь в %d МиБ больше 64 МиБ, которые читает декодер</translation>
    </message>
    <message>
      <source>
Cannot unpack %s: the decoder could not be confined</source>
      <translation>
Не удаётся распаковать %s: декодер не удалось изолировать</translation>
    </message>
    <message>
      <source>
ERROR: Corrupt %s data block</source>
      <translation>
ОШИБКА: повреждён блок данных %s</translation>
    </message>
    <message>
      <source>
ERROR: Not enough disk space for %s.</source>
      <translation>
ОШИБКА: недостаточно места на диске для %s.</translation>
    </message>
    <message>
      <source>
No files to extract</source>
      <translation>
Нет файлов для распаковки</translation>
    </message>
    <message>
      <source>
Not enough memory to unpack %s: it needs %d MiB, more than this computer can give</source>
      <translation>
Недостаточно памяти для распаковки %s: нужно %d МиБ, больше, чем может дать этот компьютер</translation>
    </message>
    <message>
      <source>
The archive header is corrupt</source>
      <translation>
Заголовок архива повреждён</translation>
    </message>
    <message>
      <source>
Unexpected end of archive</source>
      <translation>
Неожиданный конец архива</translation>
    </message>
    <message>
      <source>
Unsupported archive format. Please update RAR to a newer version.</source>
      <translation>
Неподдерживаемый формат архива. Обновите RAR до более новой версии.</translation>
    </message>
    <message>
      <source>
WARNING: You need to start extraction from a previous volume to unpack %s</source>
      <translation>
ПРЕДУПРЕЖДЕНИЕ: чтобы распаковать %s, начните распаковку с предыдущего тома</translation>
    </message>
    <message>
      <source>
You need RAR %d.%d to unpack it</source>
      <translation>
Для распаковки нужен RAR %d.%d</translation>
    </message>
    <message>
      <source>%1: The archive is either in unknown format or damaged</source>
      <translation>%1: архив имеет неизвестный формат или повреждён</translation>
    </message>
    <message>
      <source>Read error in the file %s</source>
      <translation>Ошибка чтения файла %s</translation>
    </message>
    <message>
      <source>Write error in the file %s</source>
      <translation>Ошибка записи файла %s</translation>
    </message>
  </context>
  <context>
    <name>SizeText</name>
    <message>
      <source>%1 EB</source>
      <translation>%1 ЭБ</translation>
    </message>
    <message>
      <source>%1 GB</source>
      <translation>%1 ГБ</translation>
    </message>
    <message>
      <source>%1 KB</source>
      <translation>%1 КБ</translation>
    </message>
    <message>
      <source>%1 MB</source>
      <translation>%1 МБ</translation>
    </message>
    <message>
      <source>%1 PB</source>
      <translation>%1 ПБ</translation>
    </message>
    <message>
      <source>%1 TB</source>
      <translation>%1 ТБ</translation>
    </message>
    <message numerus="yes">
      <source>%n bytes</source>
      <translation>
        <numerusform>%n байт</numerusform>
        <numerusform>%n байта</numerusform>
        <numerusform>%n байт</numerusform>
      </translation>
    </message>
    <message>
      <source>,</source>
      <comment>the separator of groups of three digits</comment>
      <translation> </translation>
    </message>
    <message>
      <source>.</source>
      <comment>the decimal separator</comment>
      <translation>,</translation>
    </message>
    <message>
      <source>1 byte</source>
      <translation>1 байт</translation>
    </message>
  </context>
  <context>
    <name>UpdateCheck</name>
    <message>
      <source>No web browser could be started. To download the installer, open this address:<byte value="xd"/>
%1</source>
      <translation>Не удалось запустить веб-браузер. Чтобы скачать установщик, откройте этот адрес:<byte value="xd"/>
%1</translation>
    </message>
    <message>
      <source>There is a new version available.<byte value="xd"/>
 Would you like to download the installer?</source>
      <translation>Доступна новая версия.<byte value="xd"/>
Скачать установщик?</translation>
    </message>
  </context>
  <context>
    <name>ZipArchive</name>
    <message>
      <source>Cannot find volume %1</source>
      <translation>Не найден том %1</translation>
    </message>
  </context>
  <context>
    <name>ZipDirectory</name>
    <message>
      <source>entries %1 and %2 share bytes of the archive</source>
      <translation>элементы %1 и %2 используют одни и те же байты архива</translation>
    </message>
    <message>
      <source>entry %1, %2: its data run into the central directory</source>
      <translation>элемент %1, %2: его данные заходят в центральный каталог</translation>
    </message>
    <message>
      <source>it lies on disk %1, which the archive does not have</source>
      <translation>он лежит на диске %1, которого в архиве нет</translation>
    </message>
    <message>
      <source>its data run past the end of the archive</source>
      <translation>его данные выходят за конец архива</translation>
    </message>
    <message>
      <source>its local header is missing</source>
      <translation>нет его локального заголовка</translation>
    </message>
    <message>
      <source>its local header names another file</source>
      <translation>его локальный заголовок называет другой файл</translation>
    </message>
    <message>
      <source>the central directory holds %1 whole records of the %2 it should</source>
      <translation>центральный каталог содержит %1 полных записей из %2</translation>
    </message>
  </context>
  <context>
    <name>ZipEntry</name>
    <message>
      <source>%1 Entry %2, %3.</source>
      <translation>%1 Элемент %2, %3.</translation>
    </message>
    <message>
      <source>%1 Entry %2, %3: %4.</source>
      <translation>%1 Элемент %2, %3: %4.</translation>
    </message>
    <message>
      <source>Cannot decompress %1: its compression method, %2 (%3), is not supported.</source>
      <translation>Не удаётся распаковать %1: его метод сжатия, %2 (%3), не поддерживается.</translation>
    </message>
    <message>
      <source>Cannot decrypt %1: its encryption method is not supported.</source>
      <translation>Не удаётся расшифровать %1: его метод шифрования не поддерживается.</translation>
    </message>
    <message>
      <source>its data end after %1 of its %2 bytes</source>
      <translation>его данные кончаются после %1 из %2 байт</translation>
    </message>
    <message>
      <source>its encrypted data are shorter than their header</source>
      <translation>его зашифрованные данные короче своего заголовка</translation>
    </message>
    <message>
      <source>its encrypted data are too short</source>
      <translation>его зашифрованные данные слишком коротки</translation>
    </message>
    <message>
      <source>its link target is longer than a path can be</source>
      <translation>цель его ссылки длиннее, чем может быть путь</translation>
    </message>
  </context>
  <context>
    <name>ZipError</name>
    <message>
      <source>Action aborted.</source>
      <translation>Действие прервано.</translation>
    </message>
    <message>
      <source>An incorrect password set for the file being decrypted.</source>
      <translation>Для расшифровываемого файла задан неверный пароль.</translation>
    </message>
    <message>
      <source>Bzip2 library error (data error).</source>
      <translation>Ошибка библиотеки Bzip2 (ошибка данных).</translation>
    </message>
    <message>
      <source>Crc is mismatched.</source>
      <translation>CRC не совпадает.</translation>
    </message>
    <message>
      <source>Damaged or not a zip file.</source>
      <translation>Файл повреждён или не является файлом ZIP.</translation>
    </message>
    <message>
      <source>Error while removing a file</source>
      <translation>Ошибка при удалении файла</translation>
    </message>
    <message>
      <source>Mismatched authentication code in WinZip AEC decrypted data.</source>
      <translation>Не совпадает код аутентификации в данных, расшифрованных WinZip AEC.</translation>
    </message>
    <message>
      <source>Not enough memory.</source>
      <translation>Недостаточно памяти.</translation>
    </message>
    <message>
      <source>The central directory was not found in the archive (or you were trying to open not the last volume of a segmented archive).</source>
      <translation>Центральный каталог в архиве не найден (или открыт не последний том разделённого архива).</translation>
    </message>
    <message>
      <source>Unknown error.</source>
      <translation>Неизвестная ошибка.</translation>
    </message>
    <message>
      <source>Zlib library error (data error).</source>
      <translation>Ошибка библиотеки Zlib (ошибка данных).</translation>
    </message>
  </context>
  <context>
    <name>ZipJob</name>
    <message>
      <source>%1 as %2</source>
      <translation>%1 как %2</translation>
    </message>
    <message>
      <source>%1 changed size while it was read: stored as read</source>
      <translation>%1 изменил размер во время чтения: сохранён в прочитанном виде</translation>
    </message>
    <message>
      <source>%1 is a device, not a file: left out</source>
      <translation>%1 — устройство, а не файл: пропущен</translation>
    </message>
    <message>
      <source>%1 is a pipe, not a file: left out</source>
      <translation>%1 — канал, а не файл: пропущен</translation>
    </message>
    <message>
      <source>%1 is a socket, not a file: left out</source>
      <translation>%1 — сокет, а не файл: пропущен</translation>
    </message>
    <message>
      <source>%1 is another name of %2: left out</source>
      <translation>%1 — другое имя %2: пропущен</translation>
    </message>
    <message>
      <source>%1 is no longer what was listed: left out</source>
      <translation>%1 уже не то, что было в списке: пропущен</translation>
    </message>
    <message numerus="yes">
      <source>(and %n more)</source>
      <translation>
        <numerusform>(и ещё %n)</numerusform>
        <numerusform>(и ещё %n)</numerusform>
        <numerusform>(и ещё %n)</numerusform>
      </translation>
    </message>
    <message>
      <source>Cannot compress %1: %2</source>
      <translation>Не удаётся сжать %1: %2</translation>
    </message>
    <message>
      <source>Cannot open %1: %2</source>
      <translation>Не удаётся открыть %1: %2</translation>
    </message>
    <message>
      <source>Cannot open folder %1: %2</source>
      <translation>Не удаётся открыть папку %1: %2</translation>
    </message>
    <message>
      <source>Cannot read %1: %2</source>
      <translation>Не удаётся прочитать %1: %2</translation>
    </message>
    <message>
      <source>Cannot read link %1: %2</source>
      <translation>Не удаётся прочитать ссылку %1: %2</translation>
    </message>
    <message>
      <source>Error trying to create Zip file.<byte value="xd"/>
%1</source>
      <translation>Ошибка при создании файла ZIP.<byte value="xd"/>
%1</translation>
    </message>
    <message>
      <source>Nothing to zip: no item was selected.</source>
      <translation>Нечего упаковывать: ничего не выбрано.</translation>
    </message>
    <message>
      <source>Nothing to zip: none of the selected items exists:</source>
      <translation>Нечего упаковывать: ни одного из выбранных объектов нет:</translation>
    </message>
    <message>
      <source>These files were gone before they could be added and are not in the archive:</source>
      <translation>Эти файлы исчезли раньше, чем их удалось добавить, и их нет в архиве:</translation>
    </message>
    <message>
      <source>These items are left out of the archive or stored otherwise than listed:</source>
      <translation>Эти объекты не вошли в архив или сохранены не так, как были перечислены:</translation>
    </message>
    <message>
      <source>These items are stored under other names, as their names were taken:</source>
      <translation>Эти объекты сохранены под другими именами, так как их имена были заняты:</translation>
    </message>
    <message>
      <source>Unknown error trying to create %1</source>
      <translation>Неизвестная ошибка при создании %1</translation>
    </message>
  </context>
  <context>
    <name>ZipWriter</name>
    <message>
      <source>Cannot create %1: %2</source>
      <translation>Не удаётся создать %1: %2</translation>
    </message>
    <message>
      <source>Cannot get random bytes: %1</source>
      <translation>Не удаётся получить случайные байты: %1</translation>
    </message>
    <message>
      <source>Cannot read %1: it grew past 4 GiB while it was read</source>
      <translation>Не удаётся прочитать %1: во время чтения файл вырос больше 4 ГиБ</translation>
    </message>
    <message>
      <source>Cannot write %1: %2</source>
      <translation>Не удаётся записать %1: %2</translation>
    </message>
  </context>
  <context>
    <name>ZiptoDlg</name>
    <message>
      <source>AES-256 (strong)</source>
      <translation>AES-256 (надёжное)</translation>
    </message>
    <message>
      <source>Archive name</source>
      <translation>Имя архива</translation>
    </message>
    <message>
      <source>Best</source>
      <translation>Максимальное</translation>
    </message>
    <message>
      <source>Browse</source>
      <translation>Обзор</translation>
    </message>
    <message>
      <source>Cancel</source>
      <translation>Отмена</translation>
    </message>
    <message>
      <source>Compression level</source>
      <translation>Степень сжатия</translation>
    </message>
    <message>
      <source>Encryption</source>
      <translation>Шифрование</translation>
    </message>
    <message>
      <source>Fast</source>
      <translation>Быстрое</translation>
    </message>
    <message>
      <source>Fastest</source>
      <translation>Скоростное</translation>
    </message>
    <message>
      <source>Good</source>
      <translation>Хорошее</translation>
    </message>
    <message>
      <source>If you save this password it will be used when you select "Zip with saved password"</source>
      <translation>Если сохранить этот пароль, он будет использоваться при выборе «Упаковать с сохранённым паролем»</translation>
    </message>
    <message>
      <source>Normal</source>
      <translation>Обычное</translation>
    </message>
    <message>
      <source>Passwords do not match</source>
      <translation>Пароли не совпадают</translation>
    </message>
    <message>
      <source>Protect archive with password</source>
      <translation>Защитить архив паролем</translation>
    </message>
    <message>
      <source>Retype password for verification</source>
      <translation>Повторите пароль для проверки</translation>
    </message>
    <message>
      <source>Save password</source>
      <translation>Сохранить пароль</translation>
    </message>
    <message>
      <source>Set name and parameters for Zip</source>
      <translation>Имя и параметры архива ZIP</translation>
    </message>
    <message>
      <source>Start</source>
      <translation>Начать</translation>
    </message>
    <message>
      <source>Store</source>
      <translation>Без сжатия</translation>
    </message>
    <message>
      <source>The path "%1" doesn't exist.<byte value="xd"/>
Create it?</source>
      <translation>Путь «%1» не существует.<byte value="xd"/>
Создать его?</translation>
    </message>
    <message>
      <source>Type password</source>
      <translation>Введите пароль</translation>
    </message>
    <message>
      <source>Unable to create folder: %1</source>
      <translation>Не удаётся создать папку: %1</translation>
    </message>
    <message>
      <source>You must choose a name for the archive</source>
      <translation>Нужно выбрать имя архива</translation>
    </message>
    <message>
      <source>You must fill in both password fields</source>
      <translation>Нужно заполнить оба поля пароля</translation>
    </message>
    <message>
      <source>You must retype password for verification</source>
      <translation>Нужно повторить пароль для проверки</translation>
    </message>
    <message>
      <source>ZipCrypto (compatible)</source>
      <translation>ZipCrypto (совместимое)</translation>
    </message>
  </context>
</TS>
