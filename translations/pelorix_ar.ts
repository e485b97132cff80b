<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
  <context>
    <name>Console</name>
    <message>
      <source> (y/N) </source>
      <translation> (ن/لا) </translation>
    </message>
    <message>
      <source>Password for %1: </source>
      <translation>كلمة المرور لـ ⁨%1⁩: </translation>
    </message>
    <message>
      <source>Password: </source>
      <translation>كلمة المرور: </translation>
    </message>
    <message>
      <source>Retype password for verification: </source>
      <translation>أعد كتابة كلمة المرور للتحقق: </translation>
    </message>
    <message>
      <source>Retype password: </source>
      <translation>أعد كتابة كلمة المرور: </translation>
    </message>
    <message>
      <source>Save password (Y/n): </source>
      <translation>حفظ كلمة المرور (نعم/لا، الافتراضي نعم): </translation>
    </message>
    <message>
      <source>Save password (y/N): </source>
      <translation>حفظ كلمة المرور (نعم/لا، الافتراضي لا): </translation>
    </message>
    <message>
      <source>Select a destination folder</source>
      <translation>اختر مجلد الوجهة</translation>
    </message>
    <message>
      <source>Set a password: </source>
      <translation>عيّن كلمة مرور: </translation>
    </message>
    <message>
      <source>Type password: </source>
      <translation>اكتب كلمة المرور: </translation>
    </message>
    <message>
      <source>y</source>
      <comment>the short answer yes</comment>
      <translation>ن</translation>
    </message>
    <message>
      <source>yes</source>
      <comment>the answer yes</comment>
      <translation>نعم</translation>
    </message>
  </context>
  <context>
    <name>EntryName</name>
    <message>
      <source>(no name)</source>
      <translation>(بلا اسم)</translation>
    </message>
  </context>
  <context>
    <name>ExtractJob</name>
    <message>
      <source>%1 %2.</source>
      <translation>⁨%1⁩ ⁨%2⁩.</translation>
    </message>
    <message>
      <source>%1 (%2).</source>
      <translation>⁨%1⁩ (⁨%2⁩).</translation>
    </message>
    <message>
      <source>Unknown error trying to process %1</source>
      <translation>خطأ غير معروف أثناء معالجة ⁨%1⁩</translation>
    </message>
  </context>
  <context>
    <name>FileError</name>
    <message>
      <source>%1 is a folder, not a file.</source>
      <translation>⁨%1⁩ مجلد وليس ملفًا.</translation>
    </message>
    <message>
      <source>%1 was not found.</source>
      <translation>لم يُعثر على ⁨%1⁩.</translation>
    </message>
    <message>
      <source>Access to %1 was denied.</source>
      <translation>رُفض الوصول إلى ⁨%1⁩.</translation>
    </message>
    <message>
      <source>An error occurred while accessing %1: %2.</source>
      <translation>حدث خطأ أثناء الوصول إلى ⁨%1⁩: ⁨%2⁩.</translation>
    </message>
    <message>
      <source>Disk full while accessing %1.</source>
      <translation>القرص ممتلئ أثناء الوصول إلى ⁨%1⁩.</translation>
    </message>
  </context>
  <context>
    <name>FreeSpace</name>
    <message>
      <source>%1 bytes</source>
      <translation>%1 بايت</translation>
    </message>
    <message>
      <source>Not enough free space in %1: the archive's files need %2, %3 are free.</source>
      <translation>لا توجد مساحة حرة كافية في ⁨%1⁩: تحتاج ملفات الأرشيف إلى ⁨%2⁩، والمساحة الحرة ⁨%3⁩.</translation>
    </message>
  </context>
  <context>
    <name>JobDone</name>
    <message numerus="yes">
      <source>%1 earlier files were moved to the Trash.</source>
      <translation>
        <numerusform>نُقل ⁨%1⁩ ملف سابق إلى سلة المهملات.</numerusform>
        <numerusform>نُقل ⁨%1⁩ ملف سابق إلى سلة المهملات.</numerusform>
        <numerusform>نُقل ⁨%1⁩ ملف سابق إلى سلة المهملات.</numerusform>
        <numerusform>نُقلت ⁨%1⁩ ملفات سابقة إلى سلة المهملات.</numerusform>
        <numerusform>نُقل ⁨%1⁩ ملفًا سابقًا إلى سلة المهملات.</numerusform>
        <numerusform>نُقل ⁨%1⁩ ملف سابق إلى سلة المهملات.</numerusform>
      </translation>
    </message>
    <message>
      <source>1 earlier file was moved to the Trash.</source>
      <translation>نُقل 1 ملف سابق إلى سلة المهملات.</translation>
    </message>
    <message>
      <source>Created %1, %2</source>
      <translation>أُنشئ ⁨%1⁩، ⁨%2⁩</translation>
    </message>
    <message numerus="yes">
      <source>Extracted %1 files to %2</source>
      <translation>
        <numerusform>فُكّ ⁨%1⁩ ملف إلى ⁨%2⁩</numerusform>
        <numerusform>فُكّ ⁨%1⁩ ملف إلى ⁨%2⁩</numerusform>
        <numerusform>فُكّ ⁨%1⁩ ملف إلى ⁨%2⁩</numerusform>
        <numerusform>فُكّت ⁨%1⁩ ملفات إلى ⁨%2⁩</numerusform>
        <numerusform>فُكّ ⁨%1⁩ ملفًا إلى ⁨%2⁩</numerusform>
        <numerusform>فُكّ ⁨%1⁩ ملف إلى ⁨%2⁩</numerusform>
      </translation>
    </message>
    <message>
      <source>Extracted 1 file to %1</source>
      <translation>فُكّ 1 ملف إلى ⁨%1⁩</translation>
    </message>
    <message>
      <source>Show the files</source>
      <translation>عرض الملفات</translation>
    </message>
  </context>
  <context>
    <name>Launcher</name>
    <message>
      <source>%1: %2</source>
      <translation>⁨%1⁩: ⁨%2⁩</translation>
    </message>
    <message>
      <source>%1: cannot be written</source>
      <translation>⁨%1⁩: تتعذر الكتابة</translation>
    </message>
    <message>
      <source>%1: left alone, it cannot be read</source>
      <translation>⁨%1⁩: تُرك كما هو، إذ تتعذر قراءته</translation>
    </message>
    <message>
      <source>%1: left alone, it holds no &lt;actions&gt; list</source>
      <translation>⁨%1⁩: تُرك كما هو، إذ لا يحوي قائمة &lt;actions&gt;</translation>
    </message>
    <message>
      <source>%1: left alone, it links to nothing</source>
      <translation>⁨%1⁩: تُرك كما هو، إذ لا يشير الرابط إلى شيء</translation>
    </message>
    <message>
      <source>%1: left alone, not written by pelorix-menu</source>
      <translation>⁨%1⁩: تُرك كما هو، إذ لم يكتبه pelorix-menu</translation>
    </message>
    <message>
      <source>An item with an empty name was selected.</source>
      <translation>حُدِّد عنصر اسمه فارغ.</translation>
    </message>
    <message>
      <source>Cannot create a list file: %1</source>
      <translation>تعذر إنشاء ملف القائمة: ⁨%1⁩</translation>
    </message>
    <message>
      <source>Cannot find the full path of "%1": %2</source>
      <translation>تعذر معرفة المسار الكامل لـ «⁨%1⁩»: ⁨%2⁩</translation>
    </message>
    <message>
      <source>Cannot start %1: %2</source>
      <translation>تعذر تشغيل ⁨%1⁩: ⁨%2⁩</translation>
    </message>
    <message>
      <source>Cannot start pelorix: %1</source>
      <translation>تعذر تشغيل pelorix: ⁨%1⁩</translation>
    </message>
    <message>
      <source>Cannot write the list file: %1</source>
      <translation>تعذرت كتابة ملف القائمة: ⁨%1⁩</translation>
    </message>
    <message>
      <source>No item was selected for %1.</source>
      <translation>لم يُحدَّد أي عنصر لـ ⁨%1⁩.</translation>
    </message>
    <message>
      <source>Pelorix cannot take the item "%1": names holding "*" or a line break cannot be passed to it. Rename the item and try again.</source>
      <translation>لا يستطيع Pelorix استلام العنصر «⁨%1⁩»: لا يمكن تمرير الأسماء التي تحوي «*» أو فاصل أسطر إليه. أعد تسمية العنصر وحاول مجددًا.</translation>
    </message>
    <message>
      <source>Unknown verb "%1".</source>
      <translation>فعل غير معروف «⁨%1⁩».</translation>
    </message>
    <message>
      <source>changed %1</source>
      <translation>تغيّر: ⁨%1⁩</translation>
    </message>
    <message>
      <source>left alone, it is not a Nemo actions layout (an object with a "toplevel" list)</source>
      <translation>تُرك كما هو، إذ ليس تخطيط إجراءات لـ Nemo (كائنًا فيه قائمة «toplevel»)</translation>
    </message>
    <message>
      <source>left alone, it is not valid JSON (%1 at offset %2)</source>
      <translation>تُرك كما هو، إذ ليس JSON صالحًا (⁨%1⁩ عند الموضع ⁨%2⁩)</translation>
    </message>
    <message>
      <source>usage: pelorix-menu VERB ITEM...
       pelorix-menu ARCHIVE
       pelorix-menu --install-menus | --remove-menus
VERB is one of ?Zip? ?Compress? ?ZipTo? ?ZipWithMPW? ?UnpackHere? ?UnpackToFolder?
?UnpackTo? ?Decompress? ?Test?
</source>
      <comment>the command lines and the verbs stay as they are</comment>
      <translation>الاستخدام: pelorix-menu فعل عنصر...
           pelorix-menu أرشيف
           pelorix-menu --install-menus | --remove-menus
الفعل واحد من ?Zip? ?Compress? ?ZipTo? ?ZipWithMPW? ?UnpackHere? ?UnpackToFolder?
?UnpackTo? ?Decompress? ?Test?
</translation>
    </message>
  </context>
  <context>
    <name>MPWDialog</name>
    <message>
      <source>Cancel</source>
      <translation>إلغاء</translation>
    </message>
    <message>
      <source>OK</source>
      <translation>موافق</translation>
    </message>
    <message>
      <source>Passwords do not match</source>
      <translation>كلمتا المرور غير متطابقتين</translation>
    </message>
    <message>
      <source>Retype password</source>
      <translation>أعد كتابة كلمة المرور</translation>
    </message>
    <message>
      <source>Save password</source>
      <translation>حفظ كلمة المرور</translation>
    </message>
    <message>
      <source>Set a password</source>
      <translation>تعيين كلمة مرور</translation>
    </message>
    <message>
      <source>You must choose a password</source>
      <translation>يجب أن تختار كلمة مرور</translation>
    </message>
    <message>
      <source>You must fill in both password fields</source>
      <translation>يجب أن تملأ حقلي كلمة المرور كليهما</translation>
    </message>
    <message>
      <source>You must retype password for verification</source>
      <translation>يجب أن تعيد كتابة كلمة المرور للتحقق</translation>
    </message>
    <message>
      <source>You only have to do this once!
But you can change it when you select "Compress to ZIP…"</source>
      <translation>عليك القيام بهذا مرة واحدة فقط!
لكن يمكنك تغييرها عند اختيار «ضغط إلى ZIP…»</translation>
    </message>
  </context>
  <context>
    <name>ManPage</name>
    <message>
      <source>start pelorix on a file manager's selection</source>
      <translation>تشغيل pelorix على ما حُدِّد في مدير الملفات</translation>
    </message>
    <message>
      <source>zip files into one archive, or unpack or test a ZIP or RAR archive</source>
      <translation>ضغط الملفات في أرشيف واحد، أو فك أرشيف ZIP أو RAR أو اختباره</translation>
    </message>
  </context>
  <context>
    <name>Menu</name>
    <message>
      <source>Add to ZIP archive</source>
      <translation>إضافة إلى أرشيف ZIP</translation>
    </message>
    <message>
      <source>Archive Unpacker</source>
      <translation>أداة فك الأرشيفات</translation>
    </message>
    <message>
      <source>Check every entry of the archive</source>
      <translation>فحص كل عنصر في الأرشيف</translation>
    </message>
    <message>
      <source>Choose the archive's name, compression level and password</source>
      <translation>اختيار اسم الأرشيف ومستوى الضغط وكلمة المرور</translation>
    </message>
    <message>
      <source>Choose the folder to unpack into</source>
      <translation>اختيار المجلد الذي يُفك إليه الأرشيف</translation>
    </message>
    <message>
      <source>Compress to ZIP…</source>
      <translation>ضغط إلى ZIP…</translation>
    </message>
    <message>
      <source>Default profile</source>
      <translation>الملف الشخصي الافتراضي</translation>
    </message>
    <message>
      <source>Extract here</source>
      <translation>فك هنا</translation>
    </message>
    <message>
      <source>Extract to new folder</source>
      <translation>فك إلى مجلد جديد</translation>
    </message>
    <message>
      <source>Extract to…</source>
      <translation>فك إلى…</translation>
    </message>
    <message>
      <source>Test archive</source>
      <translation>اختبار الأرشيف</translation>
    </message>
    <message>
      <source>Unpack a ZIP or RAR archive next to itself</source>
      <translation>فك أرشيف ZIP أو RAR بجانبه</translation>
    </message>
    <message>
      <source>Unpack the archive into a folder named after it</source>
      <translation>فك الأرشيف إلى مجلد يحمل اسمه</translation>
    </message>
    <message>
      <source>Unpack the archive next to itself</source>
      <translation>فك الأرشيف بجانبه</translation>
    </message>
    <message>
      <source>Zip the selection into an archive named after it, beside it</source>
      <translation>ضغط المحدد في أرشيف يحمل اسمه بجانبه</translation>
    </message>
    <message>
      <source>Zip the selection under the saved password</source>
      <translation>ضغط المحدد بكلمة المرور المحفوظة</translation>
    </message>
    <message>
      <source>Zip with saved password</source>
      <translation>ضغط بكلمة المرور المحفوظة</translation>
    </message>
  </context>
  <context>
    <name>MessageBoxes</name>
    <message numerus="yes">
      <source>%n more lines are in the details.</source>
      <translation>
        <numerusform>%n سطر إضافي في التفاصيل.</numerusform>
        <numerusform>%n سطر إضافي في التفاصيل.</numerusform>
        <numerusform>%n سطر إضافي في التفاصيل.</numerusform>
        <numerusform>%n أسطر إضافية في التفاصيل.</numerusform>
        <numerusform>%n سطرًا إضافيًا في التفاصيل.</numerusform>
        <numerusform>%n سطر إضافي في التفاصيل.</numerusform>
      </translation>
    </message>
  </context>
  <context>
    <name>MethodDecoders</name>
    <message>
      <source>%1 needs %2 MiB of memory, more than the %3 MiB allowed</source>
      <translation>يحتاج ⁨%1⁩ إلى ⁨%2⁩ MiB من الذاكرة، أكثر من ⁨%3⁩ MiB المسموح بها</translation>
    </message>
    <message>
      <source>PPMd model damaged</source>
      <translation>نموذج PPMd تالف</translation>
    </message>
    <message>
      <source>PPMd needs %1 MiB of memory, which is not to be had</source>
      <translation>يحتاج PPMd إلى ⁨%1⁩ MiB من الذاكرة، ولا يمكن الحصول عليها</translation>
    </message>
    <message>
      <source>PPMd order %1 is not valid</source>
      <translation>رتبة PPMd ‏⁨%1⁩ غير صالحة</translation>
    </message>
    <message>
      <source>code length</source>
      <translation>طول الرمز</translation>
    </message>
    <message>
      <source>distance</source>
      <translation>المسافة</translation>
    </message>
    <message>
      <source>invalid %1 code</source>
      <translation>رمز غير صالح (⁨%1⁩)</translation>
    </message>
    <message>
      <source>invalid %1 data</source>
      <translation>بيانات ⁨%1⁩ غير صالحة</translation>
    </message>
    <message>
      <source>invalid PPMd code</source>
      <translation>رمز PPMd غير صالح</translation>
    </message>
    <message>
      <source>invalid Shannon-Fano tree</source>
      <translation>شجرة Shannon-Fano غير صالحة</translation>
    </message>
    <message>
      <source>invalid Zstandard data (%1)</source>
      <translation>بيانات Zstandard غير صالحة (⁨%1⁩)</translation>
    </message>
    <message>
      <source>invalid bit length repeat</source>
      <translation>تكرار طول بتات غير صالح</translation>
    </message>
    <message>
      <source>invalid block type</source>
      <translation>نوع كتلة غير صالح</translation>
    </message>
    <message>
      <source>invalid code -- missing end-of-block</source>
      <translation>رمز غير صالح -- نهاية الكتلة مفقودة</translation>
    </message>
    <message>
      <source>invalid code lengths set</source>
      <translation>مجموعة أطوال رموز غير صالحة</translation>
    </message>
    <message>
      <source>invalid distance too far back</source>
      <translation>مسافة غير صالحة، تعود إلى الوراء أكثر من اللازم</translation>
    </message>
    <message>
      <source>invalid distances set</source>
      <translation>مجموعة مسافات غير صالحة</translation>
    </message>
    <message>
      <source>invalid follower index</source>
      <translation>فهرس تابع غير صالح</translation>
    </message>
    <message>
      <source>invalid follower set</source>
      <translation>مجموعة توابع غير صالحة</translation>
    </message>
    <message>
      <source>invalid literal/length code</source>
      <translation>رمز حرفي/طول غير صالح</translation>
    </message>
    <message>
      <source>invalid literal/lengths set</source>
      <translation>مجموعة حرفيات/أطوال غير صالحة</translation>
    </message>
    <message>
      <source>invalid shrink code</source>
      <translation>رمز shrink غير صالح</translation>
    </message>
    <message>
      <source>invalid shrink code width</source>
      <translation>عرض رمز shrink غير صالح</translation>
    </message>
    <message>
      <source>invalid shrink control code</source>
      <translation>رمز تحكم shrink غير صالح</translation>
    </message>
    <message>
      <source>invalid stored block lengths</source>
      <translation>أطوال كتلة مخزنة غير صالحة</translation>
    </message>
    <message>
      <source>length</source>
      <translation>الطول</translation>
    </message>
    <message>
      <source>literal</source>
      <translation>الحرفي</translation>
    </message>
    <message>
      <source>literal/length</source>
      <translation>الحرفي/الطول</translation>
    </message>
    <message>
      <source>method %1</source>
      <translation>الطريقة ⁨%1⁩</translation>
    </message>
    <message>
      <source>not %1 data</source>
      <translation>ليست بيانات ⁨%1⁩</translation>
    </message>
    <message>
      <source>not enough memory for the decompressor</source>
      <translation>لا توجد ذاكرة كافية لفك الضغط</translation>
    </message>
    <message>
      <source>the %1 data</source>
      <translation>بيانات ⁨%1⁩</translation>
    </message>
    <message>
      <source>the LZMA dictionary</source>
      <translation>قاموس LZMA</translation>
    </message>
    <message>
      <source>the Zstandard window</source>
      <translation>نافذة Zstandard</translation>
    </message>
    <message>
      <source>the data are longer than the entry's size</source>
      <translation>البيانات أطول من حجم العنصر</translation>
    </message>
    <message>
      <source>the packed data end before the compressed stream does</source>
      <translation>تنتهي البيانات المضغوطة قبل نهاية تدفق الضغط</translation>
    </message>
    <message>
      <source>too many length symbols</source>
      <translation>رموز أطوال أكثر من اللازم</translation>
    </message>
    <message>
      <source>unknown PPMd restoration method %1</source>
      <translation>طريقة استعادة PPMd غير معروفة ⁨%1⁩</translation>
    </message>
    <message>
      <source>unsupported %1 options</source>
      <translation>خيارات ⁨%1⁩ غير مدعومة</translation>
    </message>
    <message>
      <source>unsupported LZMA properties</source>
      <translation>خصائص LZMA غير مدعومة</translation>
    </message>
  </context>
  <context>
    <name>Output</name>
    <message>
      <source>the current folder</source>
      <translation>المجلد الحالي</translation>
    </message>
  </context>
  <context>
    <name>PassedOver</name>
    <message>
      <source>Passed over %1: a file or a symbolic link stands in its path.</source>
      <translation>تُخطي ⁨%1⁩: يقع ملف أو رابط رمزي في مساره.</translation>
    </message>
    <message>
      <source>Passed over %1: it is a device, a pipe or a socket, which are never created.</source>
      <translation>تُخطي ⁨%1⁩: إنه جهاز أو أنبوب أو مقبس، ولا تُنشأ هذه أبدًا.</translation>
    </message>
    <message>
      <source>Passed over %1: it is a link of a kind that is never created.</source>
      <translation>تُخطي ⁨%1⁩: إنه رابط من نوع لا يُنشأ أبدًا.</translation>
    </message>
    <message>
      <source>Passed over %1: it would replace the archive being read.</source>
      <translation>تُخطي ⁨%1⁩: كان سيحل محل الأرشيف الذي تجري قراءته.</translation>
    </message>
    <message>
      <source>Passed over %1: its name holds a NUL character.</source>
      <translation>تُخطي ⁨%1⁩: يحوي اسمه المحرف NUL.</translation>
    </message>
    <message>
      <source>Passed over %1: its name names no file.</source>
      <translation>تُخطي ⁨%1⁩: لا يسمي اسمه أي ملف.</translation>
    </message>
    <message>
      <source>Passed over %1: its path leads outside the destination folder.</source>
      <translation>تُخطي ⁨%1⁩: يؤدي مساره إلى خارج مجلد الوجهة.</translation>
    </message>
    <message>
      <source>Passed over the link %1: its target %2 leads outside the destination folder.</source>
      <translation>تُخطي الرابط ⁨%1⁩: يؤدي هدفه ⁨%2⁩ إلى خارج مجلد الوجهة.</translation>
    </message>
    <message>
      <source>Passed over the link %1: its target %2 was not extracted by this run.</source>
      <translation>تُخطي الرابط ⁨%1⁩: لم يُفك هدفه ⁨%2⁩ في هذا التشغيل.</translation>
    </message>
  </context>
  <context>
    <name>PasswordDialog</name>
    <message>
      <source>Cancel</source>
      <translation>إلغاء</translation>
    </message>
    <message>
      <source>OK</source>
      <translation>موافق</translation>
    </message>
    <message>
      <source>Password</source>
      <translation>كلمة المرور</translation>
    </message>
    <message>
      <source>Show password</source>
      <translation>إظهار كلمة المرور</translation>
    </message>
    <message>
      <source>Type a password</source>
      <translation>اكتب كلمة مرور</translation>
    </message>
  </context>
  <context>
    <name>PelorixDlg</name>
    <message>
      <source>%1: The archive is either in unknown format or damaged</source>
      <translation>⁨%1⁩: صيغة الأرشيف غير معروفة أو أنه تالف</translation>
    </message>
    <message>
      <source>Cancel</source>
      <translation>إلغاء</translation>
    </message>
    <message>
      <source>Enter password for protected files</source>
      <translation>أدخل كلمة المرور للملفات المحمية</translation>
    </message>
    <message>
      <source>No folder selected</source>
      <translation>لم يُحدَّد أي مجلد</translation>
    </message>
    <message>
      <source>Password was incorrect<byte value="xd"/>
Please try again</source>
      <translation>كلمة المرور غير صحيحة<byte value="xd"/>
يُرجى المحاولة مجددًا</translation>
    </message>
    <message>
      <source>Test operation completed without errors</source>
      <translation>اكتمل الاختبار دون أخطاء</translation>
    </message>
    <message>
      <source>Unable to create folder: %1</source>
      <translation>تعذر إنشاء المجلد: ⁨%1⁩</translation>
    </message>
    <message>
      <source>Unable to open needed temporary file: %1<byte value="xd"/>
</source>
      <translation>تعذر فتح الملف المؤقت المطلوب: ⁨%1⁩<byte value="xd"/>
</translation>
    </message>
  </context>
  <context>
    <name>ProgressText</name>
    <message>
      <source>%1 h %2 min left</source>
      <translation>بقي ⁨%1⁩ س ⁨%2⁩ د</translation>
    </message>
    <message>
      <source>%1 min left</source>
      <translation>بقي ⁨%1⁩ د</translation>
    </message>
    <message>
      <source>%1 of %2</source>
      <translation>⁨%1⁩ من ⁨%2⁩</translation>
    </message>
    <message>
      <source>%1 s left</source>
      <translation>بقي ⁨%1⁩ ث</translation>
    </message>
    <message>
      <source>%1/s</source>
      <translation>⁨%1⁩/ث</translation>
    </message>
    <message>
      <source>Archive: %1</source>
      <translation>الأرشيف: ⁨%1⁩</translation>
    </message>
    <message>
      <source>Destination: %1</source>
      <translation>الوجهة: ⁨%1⁩</translation>
    </message>
    <message>
      <source>Extracting %1</source>
      <translation>جارٍ فك ⁨%1⁩</translation>
    </message>
    <message>
      <source>Testing %1</source>
      <translation>جارٍ اختبار ⁨%1⁩</translation>
    </message>
    <message>
      <source>Zipping to %1</source>
      <translation>جارٍ الضغط إلى ⁨%1⁩</translation>
    </message>
  </context>
  <context>
    <name>ProgressWindow</name>
    <message>
      <source>%1 %</source>
      <translation>%1٪</translation>
    </message>
    <message>
      <source>%1 % – Pelorix</source>
      <translation>%1٪ – Pelorix</translation>
    </message>
    <message>
      <source>, </source>
      <comment>between the parts of the progress line</comment>
      <translation>، </translation>
    </message>
  </context>
  <context>
    <name>QGuiApplication</name>
    <message>
      <source>QT_LAYOUT_DIRECTION</source>
      <comment>Translate this string to the string 'LTR' in left-to-right languages or to 'RTL' in right-to-left languages (such as Hebrew and Arabic) to get proper widget layout.</comment>
      <translation>RTL</translation>
    </message>
  </context>
  <context>
    <name>QtDialogHost</name>
    <message>
      <source>OK</source>
      <translation>موافق</translation>
    </message>
    <message>
      <source>Set Zip file to create</source>
      <translation>تعيين ملف ZIP المراد إنشاؤه</translation>
    </message>
    <message>
      <source>Zip (*.zip)</source>
      <translation>ZIP (*.zip)</translation>
    </message>
    <message>
      <source>Zip files (*.zip)</source>
      <translation>ملفات ZIP (*.zip)</translation>
    </message>
  </context>
  <context>
    <name>QtFrontEnd</name>
    <message>
      <source>Select a destination folder</source>
      <translation>اختر مجلد الوجهة</translation>
    </message>
  </context>
  <context>
    <name>RarMessages</name>
    <message>
      <source>
%-20s - CRC failed</source>
      <translation>
⁨%-20s⁩ - فشل فحص CRC</translation>
    </message>
    <message>
      <source>
%-20s : packed data CRC failed in volume %s</source>
      <translation>
⁨%-20s⁩ : فشل فحص CRC للبيانات المضغوطة في المجلد الجزئي ⁨%s⁩</translation>
    </message>
    <message>
      <source>
%s - the file header is corrupt</source>
      <translation>
⁨%s⁩ - ترويسة الملف تالفة</translation>
    </message>
    <message>
      <source>
CRC failed in the encrypted file %s. Corrupt file or wrong password.</source>
      <translation>
فشل فحص CRC في الملف المشفر ⁨%s⁩. الملف تالف أو كلمة المرور خاطئة.</translation>
    </message>
    <message>
      <source>
Cannot create %s</source>
      <translation>
تعذر إنشاء ⁨%s⁩</translation>
    </message>
    <message>
      <source>
Cannot create directory %s</source>
      <translation>
تعذر إنشاء المجلد ⁨%s⁩</translation>
    </message>
    <message>
      <source>
Cannot find volume %s</source>
      <translation>
تعذر العثور على الجزء ⁨%s⁩</translation>
    </message>
    <message>
      <source>
Cannot open %s</source>
      <translation>
تعذر فتح ⁨%s⁩</translation>
    </message>
    <message>
      <source>
Cannot read contents of %s</source>
      <translation>
تعذرت قراءة محتوى ⁨%s⁩</translation>
    </message>
    <message>
      <source>
Cannot unpack %s: its dictionary of %d MiB is larger than the 64 MiB the decoder reads</source>
      <translation>
تعذر فك ⁨%s⁩: قاموسه البالغ %d MiB أكبر من 64 MiB التي يقرؤها فاك الترميز</translation>
    </message>
    <message>
      <source>
Cannot unpack %s: the decoder could not be confined</source>
      <translation>
تعذر فك ⁨%s⁩: تعذر عزل فاك الترميز</translation>
    </message>
    <message>
      <source>
ERROR: Corrupt %s data block</source>
      <translation>
خطأ: كتلة بيانات ⁨%s⁩ تالفة</translation>
    </message>
    <message>
      <source>
ERROR: Not enough disk space for %s.</source>
      <translation>
خطأ: لا توجد مساحة كافية على القرص لـ ⁨%s⁩.</translation>
    </message>
    <message>
      <source>
No files to extract</source>
      <translation>
لا توجد ملفات لفكها</translation>
    </message>
    <message>
      <source>
Not enough memory to unpack %s: it needs %d MiB, more than this computer can give</source>
      <translation>
لا توجد ذاكرة كافية لفك ⁨%s⁩: يحتاج إلى %d MiB، أكثر مما يستطيع هذا الحاسوب توفيره</translation>
    </message>
    <message>
      <source>
The archive header is corrupt</source>
      <translation>
ترويسة الأرشيف تالفة</translation>
    </message>
    <message>
      <source>
Unexpected end of archive</source>
      <translation>
نهاية غير متوقعة للأرشيف</translation>
    </message>
    <message>
      <source>
Unsupported archive format. Please update RAR to a newer version.</source>
      <translation>
صيغة أرشيف غير مدعومة. يُرجى تحديث RAR إلى إصدار أحدث.</translation>
    </message>
    <message>
      <source>
WARNING: You need to start extraction from a previous volume to unpack %s</source>
      <translation>
تحذير: لفك ⁨%s⁩ يجب أن تبدأ الفك من جزء سابق</translation>
    </message>
    <message>
      <source>
You need RAR %d.%d to unpack it</source>
      <translation>
يلزم RAR %d.%d لفكه</translation>
    </message>
    <message>
      <source>%1: The archive is either in unknown format or damaged</source>
      <translation>⁨%1⁩: صيغة الأرشيف غير معروفة أو أنه تالف</translation>
    </message>
    <message>
      <source>Read error in the file %s</source>
      <translation>خطأ في القراءة في الملف ⁨%s⁩</translation>
    </message>
    <message>
      <source>Write error in the file %s</source>
      <translation>خطأ في الكتابة في الملف ⁨%s⁩</translation>
    </message>
  </context>
  <context>
    <name>SizeText</name>
    <message>
      <source>%1 EB</source>
      <translation>%1 إكسابايت</translation>
    </message>
    <message>
      <source>%1 GB</source>
      <translation>%1 غيغابايت</translation>
    </message>
    <message>
      <source>%1 KB</source>
      <translation>%1 كيلوبايت</translation>
    </message>
    <message>
      <source>%1 MB</source>
      <translation>%1 ميغابايت</translation>
    </message>
    <message>
      <source>%1 PB</source>
      <translation>%1 بيتابايت</translation>
    </message>
    <message>
      <source>%1 TB</source>
      <translation>%1 تيرابايت</translation>
    </message>
    <message numerus="yes">
      <source>%n bytes</source>
      <translation>
        <numerusform>%n بايت</numerusform>
        <numerusform>%n بايت</numerusform>
        <numerusform>%n بايت</numerusform>
        <numerusform>%n بايتات</numerusform>
        <numerusform>%n بايتًا</numerusform>
        <numerusform>%n بايت</numerusform>
      </translation>
    </message>
    <message>
      <source>,</source>
      <comment>the separator of groups of three digits</comment>
      <translation>,</translation>
    </message>
    <message>
      <source>.</source>
      <comment>the decimal separator</comment>
      <translation>.</translation>
    </message>
    <message>
      <source>1 byte</source>
      <translation>1 بايت</translation>
    </message>
  </context>
  <context>
    <name>UpdateCheck</name>
    <message>
      <source>No web browser could be started. To download the installer, open this address:<byte value="xd"/>
%1</source>
      <translation>تعذر تشغيل متصفح ويب. لتنزيل برنامج التثبيت افتح هذا العنوان:<byte value="xd"/>
⁨%1⁩</translation>
    </message>
    <message>
      <source>There is a new version available.<byte value="xd"/>
 Would you like to download the installer?</source>
      <translation>يتوفر إصدار جديد.<byte value="xd"/>
هل تريد تنزيل برنامج التثبيت؟</translation>
    </message>
  </context>
  <context>
    <name>ZipArchive</name>
    <message>
      <source>Cannot find volume %1</source>
      <translation>تعذر العثور على الجزء ⁨%1⁩</translation>
    </message>
  </context>
  <context>
    <name>ZipDirectory</name>
    <message>
      <source>entries %1 and %2 share bytes of the archive</source>
      <translation>العنصران ⁨%1⁩ و⁨%2⁩ يتشاركان بايتات من الأرشيف</translation>
    </message>
    <message>
      <source>entry %1, %2: its data run into the central directory</source>
      <translation>العنصر ⁨%1⁩، ⁨%2⁩: تمتد بياناته إلى الدليل المركزي</translation>
    </message>
    <message>
      <source>it lies on disk %1, which the archive does not have</source>
      <translation>يقع على القرص ⁨%1⁩، وليس في الأرشيف قرص كهذا</translation>
    </message>
    <message>
      <source>its data run past the end of the archive</source>
      <translation>تمتد بياناته إلى ما بعد نهاية الأرشيف</translation>
    </message>
    <message>
      <source>its local header is missing</source>
      <translation>ترويسته المحلية مفقودة</translation>
    </message>
    <message>
      <source>its local header names another file</source>
      <translation>ترويسته المحلية تسمي ملفًا آخر</translation>
    </message>
    <message>
      <source>the central directory holds %1 whole records of the %2 it should</source>
      <translation>يحوي الدليل المركزي ⁨%1⁩ سجلات كاملة من أصل ⁨%2⁩</translation>
    </message>
  </context>
  <context>
    <name>ZipEntry</name>
    <message>
      <source>%1 Entry %2, %3.</source>
      <translation>⁨%1⁩ العنصر ⁨%2⁩، ⁨%3⁩.</translation>
    </message>
    <message>
      <source>%1 Entry %2, %3: %4.</source>
      <translation>⁨%1⁩ العنصر ⁨%2⁩، ⁨%3⁩: ⁨%4⁩.</translation>
    </message>
    <message>
      <source>Cannot decompress %1: its compression method, %2 (%3), is not supported.</source>
      <translation>تعذر فك ضغط ⁨%1⁩: طريقة ضغطه ⁨%2⁩ (⁨%3⁩) غير مدعومة.</translation>
    </message>
    <message>
      <source>Cannot decrypt %1: its encryption method is not supported.</source>
      <translation>تعذر فك تشفير ⁨%1⁩: طريقة تشفيره غير مدعومة.</translation>
    </message>
    <message>
      <source>its data end after %1 of its %2 bytes</source>
      <translation>تنتهي بياناته بعد ⁨%1⁩ من أصل ⁨%2⁩ بايت</translation>
    </message>
    <message>
      <source>its encrypted data are shorter than their header</source>
      <translation>بياناته المشفرة أقصر من ترويستها</translation>
    </message>
    <message>
      <source>its encrypted data are too short</source>
      <translation>بياناته المشفرة قصيرة جدًا</translation>
    </message>
    <message>
      <source>its link target is longer than a path can be</source>
      <translation>هدف رابطه أطول مما يمكن أن يكون عليه المسار</translation>
    </message>
  </context>
  <context>
    <name>ZipError</name>
    <message>
      <source>Action aborted.</source>
      <translation>أُلغيت العملية.</translation>
    </message>
    <message>
      <source>An incorrect password set for the file being decrypted.</source>
      <translation>عُيّنت كلمة مرور غير صحيحة للملف الذي يُفك تشفيره.</translation>
    </message>
    <message>
      <source>Bzip2 library error (data error).</source>
      <translation>خطأ في مكتبة Bzip2 (خطأ في البيانات).</translation>
    </message>
    <message>
      <source>Crc is mismatched.</source>
      <translation>قيمة CRC غير مطابقة.</translation>
    </message>
    <message>
      <source>Damaged or not a zip file.</source>
      <translation>الملف تالف أو ليس ملف ZIP.</translation>
    </message>
    <message>
      <source>Error while removing a file</source>
      <translation>خطأ أثناء إزالة ملف</translation>
    </message>
    <message>
      <source>Mismatched authentication code in WinZip AEC decrypted data.</source>
      <translation>رمز المصادقة غير مطابق في البيانات التي فُك تشفيرها بـ WinZip AEC.</translation>
    </message>
    <message>
      <source>Not enough memory.</source>
      <translation>لا توجد ذاكرة كافية.</translation>
    </message>
    <message>
      <source>The central directory was not found in the archive (or you were trying to open not the last volume of a segmented archive).</source>
      <translation>لم يُعثر على الدليل المركزي في الأرشيف (أو أنك حاولت فتح جزء غير الأخير من أرشيف مقسَّم).</translation>
    </message>
    <message>
      <source>Unknown error.</source>
      <translation>خطأ غير معروف.</translation>
    </message>
    <message>
      <source>Zlib library error (data error).</source>
      <translation>خطأ في مكتبة Zlib (خطأ في البيانات).</translation>
    </message>
  </context>
  <context>
    <name>ZipJob</name>
    <message>
      <source>%1 as %2</source>
      <translation>⁨%1⁩ باسم ⁨%2⁩</translation>
    </message>
    <message>
      <source>%1 changed size while it was read: stored as read</source>
      <translation>تغيّر حجم ⁨%1⁩ أثناء قراءته: خُزّن كما قُرئ</translation>
    </message>
    <message>
      <source>%1 is a device, not a file: left out</source>
      <translation>⁨%1⁩ جهاز وليس ملفًا: استُبعد</translation>
    </message>
    <message>
      <source>%1 is a pipe, not a file: left out</source>
      <translation>⁨%1⁩ أنبوب وليس ملفًا: استُبعد</translation>
    </message>
    <message>
      <source>%1 is a socket, not a file: left out</source>
      <translation>⁨%1⁩ مقبس وليس ملفًا: استُبعد</translation>
    </message>
    <message>
      <source>%1 is another name of %2: left out</source>
      <translation>⁨%1⁩ اسم آخر لـ ⁨%2⁩: استُبعد</translation>
    </message>
    <message>
      <source>%1 is no longer what was listed: left out</source>
      <translation>لم يعد ⁨%1⁩ ما كان مدرجًا: استُبعد</translation>
    </message>
    <message numerus="yes">
      <source>(and %n more)</source>
      <translation>
        <numerusform>(و%n غيرها)</numerusform>
        <numerusform>(و%n غيرها)</numerusform>
        <numerusform>(و%n غيرها)</numerusform>
        <numerusform>(و%n غيرها)</numerusform>
        <numerusform>(و%n غيرها)</numerusform>
        <numerusform>(و%n غيرها)</numerusform>
      </translation>
    </message>
    <message>
      <source>Cannot compress %1: %2</source>
      <translation>تعذر ضغط ⁨%1⁩: ⁨%2⁩</translation>
    </message>
    <message>
      <source>Cannot open %1: %2</source>
      <translation>تعذر فتح ⁨%1⁩: ⁨%2⁩</translation>
    </message>
    <message>
      <source>Cannot open folder %1: %2</source>
      <translation>تعذر فتح المجلد ⁨%1⁩: ⁨%2⁩</translation>
    </message>
    <message>
      <source>Cannot read %1: %2</source>
      <translation>تعذرت قراءة ⁨%1⁩: ⁨%2⁩</translation>
    </message>
    <message>
      <source>Cannot read link %1: %2</source>
      <translation>تعذرت قراءة الرابط ⁨%1⁩: ⁨%2⁩</translation>
    </message>
    <message>
      <source>Error trying to create Zip file.<byte value="xd"/>
%1</source>
      <translation>خطأ أثناء إنشاء ملف ZIP.<byte value="xd"/>
⁨%1⁩</translation>
    </message>
    <message>
      <source>Nothing to zip: no item was selected.</source>
      <translation>لا شيء للضغط: لم يُحدَّد أي عنصر.</translation>
    </message>
    <message>
      <source>Nothing to zip: none of the selected items exists:</source>
      <translation>لا شيء للضغط: لا يوجد أي من العناصر المحددة:</translation>
    </message>
    <message>
      <source>These files were gone before they could be added and are not in the archive:</source>
      <translation>اختفت هذه الملفات قبل إضافتها وليست في الأرشيف:</translation>
    </message>
    <message>
      <source>These items are left out of the archive or stored otherwise than listed:</source>
      <translation>استُبعدت هذه العناصر من الأرشيف أو خُزّنت على غير ما أُدرجت عليه:</translation>
    </message>
    <message>
      <source>These items are stored under other names, as their names were taken:</source>
      <translation>خُزّنت هذه العناصر بأسماء أخرى لأن أسماءها كانت مستخدمة:</translation>
    </message>
    <message>
      <source>Unknown error trying to create %1</source>
      <translation>خطأ غير معروف أثناء إنشاء ⁨%1⁩</translation>
    </message>
  </context>
  <context>
    <name>ZipWriter</name>
    <message>
      <source>Cannot create %1: %2</source>
      <translation>تعذر إنشاء ⁨%1⁩: ⁨%2⁩</translation>
    </message>
    <message>
      <source>Cannot get random bytes: %1</source>
      <translation>تعذر الحصول على بايتات عشوائية: ⁨%1⁩</translation>
    </message>
    <message>
      <source>Cannot read %1: it grew past 4 GiB while it was read</source>
      <translation>تعذرت قراءة ⁨%1⁩: تجاوز حجمه 4 GiB أثناء قراءته</translation>
    </message>
    <message>
      <source>Cannot write %1: %2</source>
      <translation>تعذرت كتابة ⁨%1⁩: ⁨%2⁩</translation>
    </message>
  </context>
  <context>
    <name>ZiptoDlg</name>
    <message>
      <source>AES-256 (strong)</source>
      <translation>AES-256 (قوي)</translation>
    </message>
    <message>
      <source>Archive name</source>
      <translation>اسم الأرشيف</translation>
    </message>
    <message>
      <source>Best</source>
      <translation>الأفضل</translation>
    </message>
    <message>
      <source>Browse</source>
      <translation>استعراض</translation>
    </message>
    <message>
      <source>Cancel</source>
      <translation>إلغاء</translation>
    </message>
    <message>
      <source>Compression level</source>
      <translation>مستوى الضغط</translation>
    </message>
    <message>
      <source>Encryption</source>
      <translation>التشفير</translation>
    </message>
    <message>
      <source>Fast</source>
      <translation>سريع</translation>
    </message>
    <message>
      <source>Fastest</source>
      <translation>الأسرع</translation>
    </message>
    <message>
      <source>Good</source>
      <translation>جيد</translation>
    </message>
    <message>
      <source>If you save this password it will be used when you select "Zip with saved password"</source>
      <translation>إذا حفظت كلمة المرور هذه فستُستخدم عند اختيار «ضغط بكلمة المرور المحفوظة»</translation>
    </message>
    <message>
      <source>Normal</source>
      <translation>عادي</translation>
    </message>
    <message>
      <source>Passwords do not match</source>
      <translation>كلمتا المرور غير متطابقتين</translation>
    </message>
    <message>
      <source>Protect archive with password</source>
      <translation>حماية الأرشيف بكلمة مرور</translation>
    </message>
    <message>
      <source>Retype password for verification</source>
      <translation>أعد كتابة كلمة المرور للتحقق</translation>
    </message>
    <message>
      <source>Save password</source>
      <translation>حفظ كلمة المرور</translation>
    </message>
    <message>
      <source>Set name and parameters for Zip</source>
      <translation>اسم أرشيف ZIP وإعداداته</translation>
    </message>
    <message>
      <source>Start</source>
      <translation>بدء</translation>
    </message>
    <message>
      <source>Store</source>
      <translation>تخزين فقط</translation>
    </message>
    <message>
      <source>The path "%1" doesn't exist.<byte value="xd"/>
Create it?</source>
      <translation>المسار «⁨%1⁩» غير موجود.<byte value="xd"/>
هل تريد إنشاءه؟</translation>
    </message>
    <message>
      <source>Type password</source>
      <translation>اكتب كلمة المرور</translation>
    </message>
    <message>
      <source>Unable to create folder: %1</source>
      <translation>تعذر إنشاء المجلد: ⁨%1⁩</translation>
    </message>
    <message>
      <source>You must choose a name for the archive</source>
      <translation>يجب أن تختار اسمًا للأرشيف</translation>
    </message>
    <message>
      <source>You must fill in both password fields</source>
      <translation>يجب أن تملأ حقلي كلمة المرور كليهما</translation>
    </message>
    <message>
      <source>You must retype password for verification</source>
      <translation>يجب أن تعيد كتابة كلمة المرور للتحقق</translation>
    </message>
    <message>
      <source>ZipCrypto (compatible)</source>
      <translation>ZipCrypto (متوافق)</translation>
    </message>
  </context>
</TS>
