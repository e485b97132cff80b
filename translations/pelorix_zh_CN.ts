<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
  <context>
    <name>Console</name>
    <message>
      <source> (y/N) </source>
      <translation> (y/N) </translation>
    </message>
    <message>
      <source>Password for %1: </source>
      <translation>%1 的密码: </translation>
    </message>
    <message>
      <source>Password: </source>
      <translation>密码: </translation>
    </message>
    <message>
      <source>Retype password for verification: </source>
      <translation>再次输入密码以确认: </translation>
    </message>
    <message>
      <source>Retype password: </source>
      <translation>再次输入密码: </translation>
    </message>
    <message>
      <source>Save password (Y/n): </source>
      <translation>保存密码 (Y/n): </translation>
    </message>
    <message>
      <source>Save password (y/N): </source>
      <translation>保存密码 (y/N): </translation>
    </message>
    <message>
      <source>Select a destination folder</source>
      <translation>选择目标文件夹</translation>
    </message>
    <message>
      <source>Set a password: </source>
      <translation>设置密码: </translation>
    </message>
    <message>
      <source>Type password: </source>
      <translation>输入密码: </translation>
    </message>
    <message>
      <source>y</source>
      <comment>the short answer yes</comment>
      <translation>是</translation>
    </message>
    <message>
      <source>yes</source>
      <comment>the answer yes</comment>
      <translation>是的</translation>
    </message>
  </context>
  <context>
    <name>EntryName</name>
    <message>
      <source>(no name)</source>
      <translation>(无名称)</translation>
    </message>
  </context>
  <context>
    <name>ExtractJob</name>
    <message>
      <source>%1 %2.</source>
      <translation>%1 %2。</translation>
    </message>
    <message>
      <source>%1 (%2).</source>
      <translation>%1 (%2)。</translation>
    </message>
    <message>
      <source>Unknown error trying to process %1</source>
      <translation>处理 %1 时发生未知错误</translation>
    </message>
  </context>
  <context>
    <name>FileError</name>
    <message>
      <source>%1 is a folder, not a file.</source>
      <translation>%1 是文件夹，不是文件。</translation>
    </message>
    <message>
      <source>%1 was not found.</source>
      <translation>找不到 %1。</translation>
    </message>
    <message>
      <source>Access to %1 was denied.</source>
      <translation>拒绝访问 %1。</translation>
    </message>
    <message>
      <source>An error occurred while accessing %1: %2.</source>
      <translation>访问 %1 时出错：%2。</translation>
    </message>
    <message>
      <source>Disk full while accessing %1.</source>
      <translation>访问 %1 时磁盘已满。</translation>
    </message>
  </context>
  <context>
    <name>FreeSpace</name>
    <message>
      <source>%1 bytes</source>
      <translation>%1 字节</translation>
    </message>
    <message>
      <source>Not enough free space in %1: the archive's files need %2, %3 are free.</source>
      <translation>%1 的可用空间不足：归档文件中的文件需要 %2，可用空间为 %3。</translation>
    </message>
  </context>
  <context>
    <name>JobDone</name>
    <message numerus="yes">
      <source>%1 earlier files were moved to the Trash.</source>
      <translation>
        <numerusform>已将 %1 个先前的文件移到回收站。</numerusform>
      </translation>
    </message>
    <message>
      <source>1 earlier file was moved to the Trash.</source>
      <translation>已将 1 个先前的文件移到回收站。</translation>
    </message>
    <message>
      <source>Created %1, %2</source>
      <translation>已创建 %1，%2</translation>
    </message>
    <message numerus="yes">
      <source>Extracted %1 files to %2</source>
      <translation>
        <numerusform>已将 %1 个文件解压到 %2</numerusform>
      </translation>
    </message>
    <message>
      <source>Extracted 1 file to %1</source>
      <translation>已将 1 个文件解压到 %1</translation>
    </message>
    <message>
      <source>Show the files</source>
      <translation>显示文件</translation>
    </message>
  </context>
  <context>
    <name>Launcher</name>
    <message>
      <source>%1: %2</source>
      <translation>%1：%2</translation>
    </message>
    <message>
      <source>%1: cannot be written</source>
      <translation>%1：无法写入</translation>
    </message>
    <message>
      <source>%1: left alone, it cannot be read</source>
      <translation>%1：保持不变，无法读取</translation>
    </message>
    <message>
      <source>%1: left alone, it holds no &lt;actions&gt; list</source>
      <translation>%1：保持不变，其中没有 &lt;actions&gt; 列表</translation>
    </message>
    <message>
      <source>%1: left alone, it links to nothing</source>
      <translation>%1：保持不变，该链接不指向任何内容</translation>
    </message>
    <message>
      <source>%1: left alone, not written by pelorix-menu</source>
      <translation>%1：保持不变，不是由 pelorix-menu 写入的</translation>
    </message>
    <message>
      <source>An item with an empty name was selected.</source>
      <translation>选定了一个名称为空的项目。</translation>
    </message>
    <message>
      <source>Cannot create a list file: %1</source>
      <translation>无法创建列表文件：%1</translation>
    </message>
    <message>
      <source>Cannot find the full path of "%1": %2</source>
      <translation>无法获取“%1”的完整路径：%2</translation>
    </message>
    <message>
      <source>Cannot start %1: %2</source>
      <translation>无法启动 %1：%2</translation>
    </message>
    <message>
      <source>Cannot start pelorix: %1</source>
      <translation>无法启动 pelorix：%1</translation>
    </message>
    <message>
      <source>Cannot write the list file: %1</source>
      <translation>无法写入列表文件：%1</translation>
    </message>
    <message>
      <source>No item was selected for %1.</source>
      <translation>没有为 %1 选定任何项目。</translation>
    </message>
    <message>
      <source>Pelorix cannot take the item "%1": names holding "*" or a line break cannot be passed to it. Rename the item and try again.</source>
      <translation>Pelorix 无法接收项目“%1”：包含“*”或换行符的名称无法传给它。请重命名该项目后重试。</translation>
    </message>
    <message>
      <source>Unknown verb "%1".</source>
      <translation>未知的动词“%1”。</translation>
    </message>
    <message>
      <source>changed %1</source>
      <translation>已更改：%1</translation>
    </message>
    <message>
      <source>left alone, it is not a Nemo actions layout (an object with a "toplevel" list)</source>
      <translation>保持不变，它不是 Nemo 的动作布局（带有“toplevel”列表的对象）</translation>
    </message>
    <message>
      <source>left alone, it is not valid JSON (%1 at offset %2)</source>
      <translation>保持不变，它不是有效的 JSON（%1，位于偏移 %2）</translation>
    </message>
    <message>
      <source>usage: pelorix-menu VERB ITEM...
       pelorix-menu ARCHIVE
       pelorix-menu --install-menus | --remove-menus
VERB is one of ?Zip? ?Compress? ?ZipTo? ?ZipWithMPW? ?UnpackHere? ?UnpackToFolder?
?UnpackTo? ?Decompress? ?Test?
</source>
      <comment>the command lines and the verbs stay as they are</comment>
      <translation>用法: pelorix-menu 动词 项目...
      pelorix-menu 归档文件
      pelorix-menu --install-menus | --remove-menus
动词为以下之一: ?Zip? ?Compress? ?ZipTo? ?ZipWithMPW? ?UnpackHere? ?UnpackToFolder?
?UnpackTo? ?Decompress? ?Test?
</translation>
    </message>
  </context>
  <context>
    <name>MPWDialog</name>
    <message>
      <source>Cancel</source>
      <translation>取消</translation>
    </message>
    <message>
      <source>OK</source>
      <translation>确定</translation>
    </message>
    <message>
      <source>Passwords do not match</source>
      <translation>两次输入的密码不一致</translation>
    </message>
    <message>
      <source>Retype password</source>
      <translation>再次输入密码</translation>
    </message>
    <message>
      <source>Save password</source>
      <translation>保存密码</translation>
    </message>
    <message>
      <source>Set a password</source>
      <translation>设置密码</translation>
    </message>
    <message>
      <source>You must choose a password</source>
      <translation>必须设置密码</translation>
    </message>
    <message>
      <source>You must fill in both password fields</source>
      <translation>必须填写两个密码栏</translation>
    </message>
    <message>
      <source>You must retype password for verification</source>
      <translation>必须再次输入密码以确认</translation>
    </message>
    <message>
      <source>You only have to do this once!
But you can change it when you select "Compress to ZIP…"</source>
      <translation>只需设置一次！
但选择“压缩为 ZIP…”时可以更改它</translation>
    </message>
  </context>
  <context>
    <name>ManPage</name>
    <message>
      <source>start pelorix on a file manager's selection</source>
      <translation>对文件管理器中的选定项启动 pelorix</translation>
    </message>
    <message>
      <source>zip files into one archive, or unpack or test a ZIP or RAR archive</source>
      <translation>将文件压缩为一个归档文件，或解压、测试 ZIP 或 RAR 归档文件</translation>
    </message>
  </context>
  <context>
    <name>Menu</name>
    <message>
      <source>Add to ZIP archive</source>
      <translation>添加到 ZIP 归档文件</translation>
    </message>
    <message>
      <source>Archive Unpacker</source>
      <translation>归档解压工具</translation>
    </message>
    <message>
      <source>Check every entry of the archive</source>
      <translation>检查归档文件中的每一项</translation>
    </message>
    <message>
      <source>Choose the archive's name, compression level and password</source>
      <translation>选择归档文件的名称、压缩级别和密码</translation>
    </message>
    <message>
      <source>Choose the folder to unpack into</source>
      <translation>选择解压到的文件夹</translation>
    </message>
    <message>
      <source>Compress to ZIP…</source>
      <translation>压缩为 ZIP…</translation>
    </message>
    <message>
      <source>Default profile</source>
      <translation>默认配置</translation>
    </message>
    <message>
      <source>Extract here</source>
      <translation>解压到此处</translation>
    </message>
    <message>
      <source>Extract to new folder</source>
      <translation>解压到新文件夹</translation>
    </message>
    <message>
      <source>Extract to…</source>
      <translation>解压到…</translation>
    </message>
    <message>
      <source>Test archive</source>
      <translation>测试归档文件</translation>
    </message>
    <message>
      <source>Unpack a ZIP or RAR archive next to itself</source>
      <translation>将 ZIP 或 RAR 归档文件解压到其所在位置</translation>
    </message>
    <message>
      <source>Unpack the archive into a folder named after it</source>
      <translation>将归档文件解压到以其命名的文件夹</translation>
    </message>
    <message>
      <source>Unpack the archive next to itself</source>
      <translation>将归档文件解压到其所在位置</translation>
    </message>
    <message>
      <source>Zip the selection into an archive named after it, beside it</source>
      <translation>将选定项压缩为以其命名的归档文件，放在旁边</translation>
    </message>
    <message>
      <source>Zip the selection under the saved password</source>
      <translation>使用保存的密码压缩选定项</translation>
    </message>
    <message>
      <source>Zip with saved password</source>
      <translation>使用保存的密码压缩</translation>
    </message>
  </context>
  <context>
    <name>MessageBoxes</name>
    <message numerus="yes">
      <source>%n more lines are in the details.</source>
      <translation>
        <numerusform>另有 %n 行在详细信息中。</numerusform>
      </translation>
    </message>
  </context>
  <context>
    <name>MethodDecoders</name>
    <message>
      <source>%1 needs %2 MiB of memory, more than the %3 MiB allowed</source>
      <translation>%1 需要 %2 MiB 内存，超过允许的 %3 MiB</translation>
    </message>
    <message>
      <source>PPMd model damaged</source>
      <translation>PPMd 模型已损坏</translation>
    </message>
    <message>
      <source>PPMd needs %1 MiB of memory, which is not to be had</source>
      <translation>PPMd 需要 %1 MiB 内存，但无法获得</translation>
    </message>
    <message>
      <source>PPMd order %1 is not valid</source>
      <translation>PPMd 阶数 %1 无效</translation>
    </message>
    <message>
      <source>code length</source>
      <translation>码长</translation>
    </message>
    <message>
      <source>distance</source>
      <translation>距离</translation>
    </message>
    <message>
      <source>invalid %1 code</source>
      <translation>无效的代码（%1）</translation>
    </message>
    <message>
      <source>invalid %1 data</source>
      <translation>无效的 %1 数据</translation>
    </message>
    <message>
      <source>invalid PPMd code</source>
      <translation>无效的 PPMd 代码</translation>
    </message>
    <message>
      <source>invalid Shannon-Fano tree</source>
      <translation>无效的 Shannon-Fano 树</translation>
    </message>
    <message>
      <source>invalid Zstandard data (%1)</source>
      <translation>无效的 Zstandard 数据（%1）</translation>
    </message>
    <message>
      <source>invalid bit length repeat</source>
      <translation>无效的位长重复</translation>
    </message>
    <message>
      <source>invalid block type</source>
      <translation>无效的块类型</translation>
    </message>
    <message>
      <source>invalid code -- missing end-of-block</source>
      <translation>无效的代码 -- 缺少块结束标记</translation>
    </message>
    <message>
      <source>invalid code lengths set</source>
      <translation>无效的码长集</translation>
    </message>
    <message>
      <source>invalid distance too far back</source>
      <translation>无效的距离，回溯过远</translation>
    </message>
    <message>
      <source>invalid distances set</source>
      <translation>无效的距离集</translation>
    </message>
    <message>
      <source>invalid follower index</source>
      <translation>无效的后继索引</translation>
    </message>
    <message>
      <source>invalid follower set</source>
      <translation>无效的后继集</translation>
    </message>
    <message>
      <source>invalid literal/length code</source>
      <translation>无效的字面值/长度代码</translation>
    </message>
    <message>
      <source>invalid literal/lengths set</source>
      <translation>无效的字面值/长度集</translation>
    </message>
    <message>
      <source>invalid shrink code</source>
      <translation>无效的 shrink 代码</translation>
    </message>
    <message>
      <source>invalid shrink code width</source>
      <translation>无效的 shrink 代码宽度</translation>
    </message>
    <message>
      <source>invalid shrink control code</source>
      <translation>无效的 shrink 控制代码</translation>
    </message>
    <message>
      <source>invalid stored block lengths</source>
      <translation>无效的存储块长度</translation>
    </message>
    <message>
      <source>length</source>
      <translation>长度</translation>
    </message>
    <message>
      <source>literal</source>
      <translation>字面值</translation>
    </message>
    <message>
      <source>literal/length</source>
      <translation>字面值/长度</translation>
    </message>
    <message>
      <source>method %1</source>
      <translation>方法 %1</translation>
    </message>
    <message>
      <source>not %1 data</source>
      <translation>不是 %1 数据</translation>
    </message>
    <message>
      <source>not enough memory for the decompressor</source>
      <translation>解压所需内存不足</translation>
    </message>
    <message>
      <source>the %1 data</source>
      <translation>%1 数据</translation>
    </message>
    <message>
      <source>the LZMA dictionary</source>
      <translation>LZMA 字典</translation>
    </message>
    <message>
      <source>the Zstandard window</source>
      <translation>Zstandard 窗口</translation>
    </message>
    <message>
      <source>the data are longer than the entry's size</source>
      <translation>数据比该项的大小更长</translation>
    </message>
    <message>
      <source>the packed data end before the compressed stream does</source>
      <translation>压缩数据在压缩流结束之前就已结束</translation>
    </message>
    <message>
      <source>too many length symbols</source>
      <translation>长度符号过多</translation>
    </message>
    <message>
      <source>unknown PPMd restoration method %1</source>
      <translation>未知的 PPMd 恢复方法 %1</translation>
    </message>
    <message>
      <source>unsupported %1 options</source>
      <translation>不支持的 %1 选项</translation>
    </message>
    <message>
      <source>unsupported LZMA properties</source>
      <translation>不支持的 LZMA 属性</translation>
    </message>
  </context>
  <context>
    <name>Output</name>
    <message>
      <source>the current folder</source>
      <translation>当前文件夹</translation>
    </message>
  </context>
  <context>
    <name>PassedOver</name>
    <message>
      <source>Passed over %1: a file or a symbolic link stands in its path.</source>
      <translation>已跳过 %1：其路径上有文件或符号链接。</translation>
    </message>
    <message>
      <source>Passed over %1: it is a device, a pipe or a socket, which are never created.</source>
      <translation>已跳过 %1：它是设备、管道或套接字，这些从不创建。</translation>
    </message>
    <message>
      <source>Passed over %1: it is a link of a kind that is never created.</source>
      <translation>已跳过 %1：它是一种从不创建的链接。</translation>
    </message>
    <message>
      <source>Passed over %1: it would replace the archive being read.</source>
      <translation>已跳过 %1：它会替换正在读取的归档文件。</translation>
    </message>
    <message>
      <source>Passed over %1: its name holds a NUL character.</source>
      <translation>已跳过 %1：其名称包含 NUL 字符。</translation>
    </message>
    <message>
      <source>Passed over %1: its name names no file.</source>
      <translation>已跳过 %1：其名称未指明任何文件。</translation>
    </message>
    <message>
      <source>Passed over %1: its path leads outside the destination folder.</source>
      <translation>已跳过 %1：其路径指向目标文件夹之外。</translation>
    </message>
    <message>
      <source>Passed over the link %1: its target %2 leads outside the destination folder.</source>
      <translation>已跳过链接 %1：其目标 %2 指向目标文件夹之外。</translation>
    </message>
    <message>
      <source>Passed over the link %1: its target %2 was not extracted by this run.</source>
      <translation>已跳过链接 %1：其目标 %2 未在本次运行中解压。</translation>
    </message>
  </context>
  <context>
    <name>PasswordDialog</name>
    <message>
      <source>Cancel</source>
      <translation>取消</translation>
    </message>
    <message>
      <source>OK</source>
      <translation>确定</translation>
    </message>
    <message>
      <source>Password</source>
      <translation>密码</translation>
    </message>
    <message>
      <source>Show password</source>
      <translation>显示密码</translation>
    </message>
    <message>
      <source>Type a password</source>
      <translation>请输入密码</translation>
    </message>
  </context>
  <context>
    <name>PelorixDlg</name>
    <message>
      <source>%1: The archive is either in unknown format or damaged</source>
      <translation>%1：归档文件格式未知或已损坏</translation>
    </message>
    <message>
      <source>Cancel</source>
      <translation>取消</translation>
    </message>
    <message>
      <source>Enter password for protected files</source>
      <translation>请输入受保护文件的密码</translation>
    </message>
    <message>
      <source>No folder selected</source>
      <translation>未选择文件夹</translation>
    </message>
    <message>
      <source>Password was incorrect<byte value="xd"/>
Please try again</source>
      <translation>密码不正确<byte value="xd"/>
请重试</translation>
    </message>
    <message>
      <source>Test operation completed without errors</source>
      <translation>测试完成，没有错误</translation>
    </message>
    <message>
      <source>Unable to create folder: %1</source>
      <translation>无法创建文件夹：%1</translation>
    </message>
    <message>
      <source>Unable to open needed temporary file: %1<byte value="xd"/>
</source>
      <translation>无法打开所需的临时文件：%1<byte value="xd"/>
</translation>
    </message>
  </context>
  <context>
    <name>ProgressText</name>
    <message>
      <source>%1 h %2 min left</source>
      <translation>剩余 %1 小时 %2 分钟</translation>
    </message>
    <message>
      <source>%1 min left</source>
      <translation>剩余 %1 分钟</translation>
    </message>
    <message>
      <source>%1 of %2</source>
      <translation>%1 / %2</translation>
    </message>
    <message>
      <source>%1 s left</source>
      <translation>剩余 %1 秒</translation>
    </message>
    <message>
      <source>%1/s</source>
      <translation>%1/秒</translation>
    </message>
    <message>
      <source>Archive: %1</source>
      <translation>归档文件：%1</translation>
    </message>
    <message>
      <source>Destination: %1</source>
      <translation>目标位置：%1</translation>
    </message>
    <message>
      <source>Extracting %1</source>
      <translation>正在解压 %1</translation>
    </message>
    <message>
      <source>Testing %1</source>
      <translation>正在测试 %1</translation>
    </message>
    <message>
      <source>Zipping to %1</source>
      <translation>正在压缩到 %1</translation>
    </message>
  </context>
  <context>
    <name>ProgressWindow</name>
    <message>
      <source>%1 %</source>
      <translation>%1%</translation>
    </message>
    <message>
      <source>%1 % – Pelorix</source>
      <translation>%1% – Pelorix</translation>
    </message>
    <message>
      <source>, </source>
      <comment>between the parts of the progress line</comment>
      <translation>，</translation>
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
      <translation>确定</translation>
    </message>
    <message>
      <source>Set Zip file to create</source>
      <translation>设置要创建的 ZIP 文件</translation>
    </message>
    <message>
      <source>Zip (*.zip)</source>
      <translation>ZIP (*.zip)</translation>
    </message>
    <message>
      <source>Zip files (*.zip)</source>
      <translation>ZIP 文件 (*.zip)</translation>
    </message>
  </context>
  <context>
    <name>QtFrontEnd</name>
    <message>
      <source>Select a destination folder</source>
      <translation>选择目标文件夹</translation>
    </message>
  </context>
  <context>
    <name>RarMessages</name>
    <message>
      <source>
%-20s - CRC failed</source>
      <translation>
%-20s - CRC 校验失败</translation>
    </message>
    <message>
      <source>
%-20s : packed data CRC failed in volume %s</source>
      <translation>
%-20s : 分卷 %s 中压缩数据的 CRC 校验失败</translation>
    </message>
    <message>
      <source>
%s - the file header is corrupt</source>
      <translation>
%s - 文件头已损坏</translation>
    </message>
    <message>
      <source>
CRC failed in the encrypted file %s. Corrupt file or wrong password.</source>
      <translation>
加密文件 %s 的 CRC 校验失败。文件已损坏或密码错误。</translation>
    </message>
    <message>
      <source>
Cannot create %s</source>
      <translation>
无法创建 %s</translation>
    </message>
    <message>
      <source>
Cannot create directory %s</source>
      <translation>
无法创建文件夹 %s</translation>
    </message>
    <message>
      <source>
Cannot find volume %s</source>
      <translation>
找不到分卷 %s</translation>
    </message>
    <message>
      <source>
Cannot open %s</source>
      <translation>
无法打开 %s</translation>
    </message>
    <message>
      <source>
Cannot read contents of %s</source>
      <translation>
无法读取 %s 的内容</translation>
    </message>
    <message>
      <source>
Cannot unpack %s: its dictionary of %d MiB is larger than the 64 MiB the decoder reads</source>
      <translation>
无法解压 %s：其字典为 %d MiB，超过了解码器可读取的 64 MiB</translation>
    </message>
    <message>
      <source>
Cannot unpack %s: the decoder could not be confined</source>
      <translation>
无法解压 %s：无法隔离解码器</translation>
    </message>
    <message>
      <source>
ERROR: Corrupt %s data block</source>
      <translation>
错误：%s 数据块已损坏</translation>
    </message>
    <message>
      <source>
ERROR: Not enough disk space for %s.</source>
      <translation>
错误：磁盘空间不足，无法写入 %s。</translation>
    </message>
    <message>
      <source>
No files to extract</source>
      <translation>
没有要解压的文件</translation>
    </message>
    <message>
      <source>
Not enough memory to unpack %s: it needs %d MiB, more than this computer can give</source>
      <translation>
内存不足，无法解压 %s：需要 %d MiB，超出了这台计算机所能提供的</translation>
    </message>
    <message>
      <source>
The archive header is corrupt</source>
      <translation>
归档文件头已损坏</translation>
    </message>
    <message>
      <source>
Unexpected end of archive</source>
      <translation>
归档文件意外结束</translation>
    </message>
    <message>
      <source>
Unsupported archive format. Please update RAR to a newer version.</source>
      <translation>
不支持的归档格式。请将 RAR 更新到较新的版本。</translation>
    </message>
    <message>
      <source>
WARNING: You need to start extraction from a previous volume to unpack %s</source>
      <translation>
警告：要解压 %s，需要从前面的分卷开始解压</translation>
    </message>
    <message>
      <source>
You need RAR %d.%d to unpack it</source>
      <translation>
需要 RAR %d.%d 才能解压</translation>
    </message>
    <message>
      <source>%1: The archive is either in unknown format or damaged</source>
      <translation>%1：归档文件格式未知或已损坏</translation>
    </message>
    <message>
      <source>Read error in the file %s</source>
      <translation>读取文件 %s 时出错</translation>
    </message>
    <message>
      <source>Write error in the file %s</source>
      <translation>写入文件 %s 时出错</translation>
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
        <numerusform>%n 字节</numerusform>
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
      <translation>1 字节</translation>
    </message>
  </context>
  <context>
    <name>UpdateCheck</name>
    <message>
      <source>No web browser could be started. To download the installer, open this address:<byte value="xd"/>
%1</source>
      <translation>无法启动网页浏览器。要下载安装程序，请打开此地址：<byte value="xd"/>
%1</translation>
    </message>
    <message>
      <source>There is a new version available.<byte value="xd"/>
 Would you like to download the installer?</source>
      <translation>有新版本可用。<byte value="xd"/>
是否下载安装程序？</translation>
    </message>
  </context>
  <context>
    <name>ZipArchive</name>
    <message>
      <source>Cannot find volume %1</source>
      <translation>找不到分卷 %1</translation>
    </message>
  </context>
  <context>
    <name>ZipDirectory</name>
    <message>
      <source>entries %1 and %2 share bytes of the archive</source>
      <translation>项 %1 和项 %2 共用归档文件中的字节</translation>
    </message>
    <message>
      <source>entry %1, %2: its data run into the central directory</source>
      <translation>项 %1，%2：其数据延伸到中央目录中</translation>
    </message>
    <message>
      <source>it lies on disk %1, which the archive does not have</source>
      <translation>它位于归档文件没有的磁盘 %1 上</translation>
    </message>
    <message>
      <source>its data run past the end of the archive</source>
      <translation>其数据超出了归档文件的末尾</translation>
    </message>
    <message>
      <source>its local header is missing</source>
      <translation>缺少其本地文件头</translation>
    </message>
    <message>
      <source>its local header names another file</source>
      <translation>其本地文件头指向另一个文件</translation>
    </message>
    <message>
      <source>the central directory holds %1 whole records of the %2 it should</source>
      <translation>中央目录只有 %1 条完整记录，应有 %2 条</translation>
    </message>
  </context>
  <context>
    <name>ZipEntry</name>
    <message>
      <source>%1 Entry %2, %3.</source>
      <translation>%1 第 %2 项，%3。</translation>
    </message>
    <message>
      <source>%1 Entry %2, %3: %4.</source>
      <translation>%1 第 %2 项，%3：%4。</translation>
    </message>
    <message>
      <source>Cannot decompress %1: its compression method, %2 (%3), is not supported.</source>
      <translation>无法解压 %1：不支持其压缩方法 %2 (%3)。</translation>
    </message>
    <message>
      <source>Cannot decrypt %1: its encryption method is not supported.</source>
      <translation>无法解密 %1：不支持其加密方法。</translation>
    </message>
    <message>
      <source>its data end after %1 of its %2 bytes</source>
      <translation>其数据在 %2 字节中的第 %1 字节后结束</translation>
    </message>
    <message>
      <source>its encrypted data are shorter than their header</source>
      <translation>其加密数据比加密头还短</translation>
    </message>
    <message>
      <source>its encrypted data are too short</source>
      <translation>其加密数据过短</translation>
    </message>
    <message>
      <source>its link target is longer than a path can be</source>
      <translation>其链接目标超过了路径的最大长度</translation>
    </message>
  </context>
  <context>
    <name>ZipError</name>
    <message>
      <source>Action aborted.</source>
      <translation>操作已中止。</translation>
    </message>
    <message>
      <source>An incorrect password set for the file being decrypted.</source>
      <translation>为要解密的文件设置的密码不正确。</translation>
    </message>
    <message>
      <source>Bzip2 library error (data error).</source>
      <translation>Bzip2 库错误（数据错误）。</translation>
    </message>
    <message>
      <source>Crc is mismatched.</source>
      <translation>CRC 不匹配。</translation>
    </message>
    <message>
      <source>Damaged or not a zip file.</source>
      <translation>文件已损坏或不是 ZIP 文件。</translation>
    </message>
    <message>
      <source>Error while removing a file</source>
      <translation>删除文件时出错</translation>
    </message>
    <message>
      <source>Mismatched authentication code in WinZip AEC decrypted data.</source>
      <translation>WinZip AEC 解密数据中的认证码不匹配。</translation>
    </message>
    <message>
      <source>Not enough memory.</source>
      <translation>内存不足。</translation>
    </message>
    <message>
      <source>The central directory was not found in the archive (or you were trying to open not the last volume of a segmented archive).</source>
      <translation>在归档文件中找不到中央目录（或者打开的不是分段归档文件的最后一卷）。</translation>
    </message>
    <message>
      <source>Unknown error.</source>
      <translation>未知错误。</translation>
    </message>
    <message>
      <source>Zlib library error (data error).</source>
      <translation>Zlib 库错误（数据错误）。</translation>
    </message>
  </context>
  <context>
    <name>ZipJob</name>
    <message>
      <source>%1 as %2</source>
      <translation>%1 存为 %2</translation>
    </message>
    <message>
      <source>%1 changed size while it was read: stored as read</source>
      <translation>%1 在读取时大小发生变化：按读取到的内容存储</translation>
    </message>
    <message>
      <source>%1 is a device, not a file: left out</source>
      <translation>%1 是设备，不是文件：已略过</translation>
    </message>
    <message>
      <source>%1 is a pipe, not a file: left out</source>
      <translation>%1 是管道，不是文件：已略过</translation>
    </message>
    <message>
      <source>%1 is a socket, not a file: left out</source>
      <translation>%1 是套接字，不是文件：已略过</translation>
    </message>
    <message>
      <source>%1 is another name of %2: left out</source>
      <translation>%1 是 %2 的另一个名称：已略过</translation>
    </message>
    <message>
      <source>%1 is no longer what was listed: left out</source>
      <translation>%1 已不是列出时的那个：已略过</translation>
    </message>
    <message numerus="yes">
      <source>(and %n more)</source>
      <translation>
        <numerusform>（另有 %n 项）</numerusform>
      </translation>
    </message>
    <message>
      <source>Cannot compress %1: %2</source>
      <translation>无法压缩 %1：%2</translation>
    </message>
    <message>
      <source>Cannot open %1: %2</source>
      <translation>无法打开 %1：%2</translation>
    </message>
    <message>
      <source>Cannot open folder %1: %2</source>
      <translation>无法打开文件夹 %1：%2</translation>
    </message>
    <message>
      <source>Cannot read %1: %2</source>
      <translation>无法读取 %1：%2</translation>
    </message>
    <message>
      <source>Cannot read link %1: %2</source>
      <translation>无法读取链接 %1：%2</translation>
    </message>
    <message>
      <source>Error trying to create Zip file.<byte value="xd"/>
%1</source>
      <translation>创建 ZIP 文件时出错。<byte value="xd"/>
%1</translation>
    </message>
    <message>
      <source>Nothing to zip: no item was selected.</source>
      <translation>没有要压缩的内容：未选择任何项目。</translation>
    </message>
    <message>
      <source>Nothing to zip: none of the selected items exists:</source>
      <translation>没有要压缩的内容：选定的项目都不存在：</translation>
    </message>
    <message>
      <source>These files were gone before they could be added and are not in the archive:</source>
      <translation>以下文件在添加之前就已消失，不在归档文件中：</translation>
    </message>
    <message>
      <source>These items are left out of the archive or stored otherwise than listed:</source>
      <translation>以下项目未放入归档文件，或未按列出的方式存储：</translation>
    </message>
    <message>
      <source>These items are stored under other names, as their names were taken:</source>
      <translation>以下项目的名称已被占用，因此以其他名称存储：</translation>
    </message>
    <message>
      <source>Unknown error trying to create %1</source>
      <translation>创建 %1 时发生未知错误</translation>
    </message>
  </context>
  <context>
    <name>ZipWriter</name>
    <message>
      <source>Cannot create %1: %2</source>
      <translation>无法创建 %1：%2</translation>
    </message>
    <message>
      <source>Cannot get random bytes: %1</source>
      <translation>无法获取随机字节：%1</translation>
    </message>
    <message>
      <source>Cannot read %1: it grew past 4 GiB while it was read</source>
      <translation>无法读取 %1：读取时文件增大到超过 4 GiB</translation>
    </message>
    <message>
      <source>Cannot write %1: %2</source>
      <translation>无法写入 %1：%2</translation>
    </message>
  </context>
  <context>
    <name>ZiptoDlg</name>
    <message>
      <source>AES-256 (strong)</source>
      <translation>AES-256（强）</translation>
    </message>
    <message>
      <source>Archive name</source>
      <translation>归档文件名</translation>
    </message>
    <message>
      <source>Best</source>
      <translation>最好</translation>
    </message>
    <message>
      <source>Browse</source>
      <translation>浏览</translation>
    </message>
    <message>
      <source>Cancel</source>
      <translation>取消</translation>
    </message>
    <message>
      <source>Compression level</source>
      <translation>压缩级别</translation>
    </message>
    <message>
      <source>Encryption</source>
      <translation>加密方式</translation>
    </message>
    <message>
      <source>Fast</source>
      <translation>快速</translation>
    </message>
    <message>
      <source>Fastest</source>
      <translation>最快</translation>
    </message>
    <message>
      <source>Good</source>
      <translation>较好</translation>
    </message>
    <message>
      <source>If you save this password it will be used when you select "Zip with saved password"</source>
      <translation>保存此密码后，选择“使用保存的密码压缩”时将使用它</translation>
    </message>
    <message>
      <source>Normal</source>
      <translation>标准</translation>
    </message>
    <message>
      <source>Passwords do not match</source>
      <translation>两次输入的密码不一致</translation>
    </message>
    <message>
      <source>Protect archive with password</source>
      <translation>用密码保护归档文件</translation>
    </message>
    <message>
      <source>Retype password for verification</source>
      <translation>再次输入密码以确认</translation>
    </message>
    <message>
      <source>Save password</source>
      <translation>保存密码</translation>
    </message>
    <message>
      <source>Set name and parameters for Zip</source>
      <translation>设置 ZIP 的名称和参数</translation>
    </message>
    <message>
      <source>Start</source>
      <translation>开始</translation>
    </message>
    <message>
      <source>Store</source>
      <translation>仅存储</translation>
    </message>
    <message>
      <source>The path "%1" doesn't exist.<byte value="xd"/>
Create it?</source>
      <translation>路径“%1”不存在。<byte value="xd"/>
是否创建？</translation>
    </message>
    <message>
      <source>Type password</source>
      <translation>输入密码</translation>
    </message>
    <message>
      <source>Unable to create folder: %1</source>
      <translation>无法创建文件夹：%1</translation>
    </message>
    <message>
      <source>You must choose a name for the archive</source>
      <translation>必须为归档文件指定名称</translation>
    </message>
    <message>
      <source>You must fill in both password fields</source>
      <translation>必须填写两个密码栏</translation>
    </message>
    <message>
      <source>You must retype password for verification</source>
      <translation>必须再次输入密码以确认</translation>
    </message>
    <message>
      <source>ZipCrypto (compatible)</source>
      <translation>ZipCrypto（兼容）</translation>
    </message>
  </context>
</TS>
