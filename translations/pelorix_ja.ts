<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
  <context>
    <name>Console</name>
    <message>
      <source> (y/N) </source>
      <translation> (y/N) </translation>
    </message>
    <message>
      <source>Password for %1: </source>
      <translation>%1 のパスワード: </translation>
    </message>
    <message>
      <source>Password: </source>
      <translation>パスワード: </translation>
    </message>
    <message>
      <source>Retype password for verification: </source>
      <translation>確認のためパスワードを再入力: </translation>
    </message>
    <message>
      <source>Retype password: </source>
      <translation>パスワードを再入力: </translation>
    </message>
    <message>
      <source>Save password (Y/n): </source>
      <translation>パスワードを保存 (Y/n): </translation>
    </message>
    <message>
      <source>Save password (y/N): </source>
      <translation>パスワードを保存 (y/N): </translation>
    </message>
    <message>
      <source>Select a destination folder</source>
      <translation>展開先のフォルダーを選択</translation>
    </message>
    <message>
      <source>Set a password: </source>
      <translation>パスワードを設定: </translation>
    </message>
    <message>
      <source>Type password: </source>
      <translation>パスワードを入力: </translation>
    </message>
    <message>
      <source>y</source>
      <comment>the short answer yes</comment>
      <translation>はい</translation>
    </message>
    <message>
      <source>yes</source>
      <comment>the answer yes</comment>
      <translation>はい</translation>
    </message>
  </context>
  <context>
    <name>EntryName</name>
    <message>
      <source>(no name)</source>
      <translation>(名前なし)</translation>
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
      <translation>%1 の処理中に不明なエラーが発生しました</translation>
    </message>
  </context>
  <context>
    <name>FileError</name>
    <message>
      <source>%1 is a folder, not a file.</source>
      <translation>%1 はファイルではなくフォルダーです。</translation>
    </message>
    <message>
      <source>%1 was not found.</source>
      <translation>%1 が見つかりません。</translation>
    </message>
    <message>
      <source>Access to %1 was denied.</source>
      <translation>%1 へのアクセスが拒否されました。</translation>
    </message>
    <message>
      <source>An error occurred while accessing %1: %2.</source>
      <translation>%1 へのアクセス中にエラーが発生しました: %2。</translation>
    </message>
    <message>
      <source>Disk full while accessing %1.</source>
      <translation>%1 へのアクセス中にディスクがいっぱいになりました。</translation>
    </message>
  </context>
  <context>
    <name>FreeSpace</name>
    <message>
      <source>%1 bytes</source>
      <translation>%1 バイト</translation>
    </message>
    <message>
      <source>Not enough free space in %1: the archive's files need %2, %3 are free.</source>
      <translation>%1 の空き容量が足りません: アーカイブのファイルには %2 必要ですが、空きは %3 です。</translation>
    </message>
  </context>
  <context>
    <name>JobDone</name>
    <message numerus="yes">
      <source>%1 earlier files were moved to the Trash.</source>
      <translation>
        <numerusform>以前のファイル %1 個をゴミ箱に移動しました。</numerusform>
      </translation>
    </message>
    <message>
      <source>1 earlier file was moved to the Trash.</source>
      <translation>以前のファイル 1 個をゴミ箱に移動しました。</translation>
    </message>
    <message>
      <source>Created %1, %2</source>
      <translation>%1 を作成しました（%2）</translation>
    </message>
    <message numerus="yes">
      <source>Extracted %1 files to %2</source>
      <translation>
        <numerusform>%1 個のファイルを %2 に展開しました</numerusform>
      </translation>
    </message>
    <message>
      <source>Extracted 1 file to %1</source>
      <translation>1 個のファイルを %1 に展開しました</translation>
    </message>
    <message>
      <source>Show the files</source>
      <translation>ファイルを表示</translation>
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
      <translation>%1: 書き込めません</translation>
    </message>
    <message>
      <source>%1: left alone, it cannot be read</source>
      <translation>%1: 読み込めないため、変更しませんでした</translation>
    </message>
    <message>
      <source>%1: left alone, it holds no &lt;actions&gt; list</source>
      <translation>%1: &lt;actions&gt; リストがないため、変更しませんでした</translation>
    </message>
    <message>
      <source>%1: left alone, it links to nothing</source>
      <translation>%1: リンク先がないため、変更しませんでした</translation>
    </message>
    <message>
      <source>%1: left alone, not written by pelorix-menu</source>
      <translation>%1: pelorix-menu が書いたものではないため、変更しませんでした</translation>
    </message>
    <message>
      <source>An item with an empty name was selected.</source>
      <translation>名前が空の項目が選択されました。</translation>
    </message>
    <message>
      <source>Cannot create a list file: %1</source>
      <translation>リストファイルを作成できません: %1</translation>
    </message>
    <message>
      <source>Cannot find the full path of "%1": %2</source>
      <translation>「%1」のフルパスを取得できません: %2</translation>
    </message>
    <message>
      <source>Cannot start %1: %2</source>
      <translation>%1 を起動できません: %2</translation>
    </message>
    <message>
      <source>Cannot start pelorix: %1</source>
      <translation>pelorix を起動できません: %1</translation>
    </message>
    <message>
      <source>Cannot write the list file: %1</source>
      <translation>リストファイルに書き込めません: %1</translation>
    </message>
    <message>
      <source>No item was selected for %1.</source>
      <translation>%1 の対象が選択されていません。</translation>
    </message>
    <message>
      <source>Pelorix cannot take the item "%1": names holding "*" or a line break cannot be passed to it. Rename the item and try again.</source>
      <translation>Pelorix は項目「%1」を受け取れません: 「*」や改行を含む名前は渡せません。項目の名前を変更してからやり直してください。</translation>
    </message>
    <message>
      <source>Unknown verb "%1".</source>
      <translation>不明な動詞「%1」です。</translation>
    </message>
    <message>
      <source>changed %1</source>
      <translation>変更: %1</translation>
    </message>
    <message>
      <source>left alone, it is not a Nemo actions layout (an object with a "toplevel" list)</source>
      <translation>Nemo のアクションレイアウト (「toplevel」リストを持つオブジェクト) ではないため、変更しませんでした</translation>
    </message>
    <message>
      <source>left alone, it is not valid JSON (%1 at offset %2)</source>
      <translation>有効な JSON ではないため、変更しませんでした (%1、オフセット %2)</translation>
    </message>
    <message>
      <source>usage: pelorix-menu VERB ITEM...
       pelorix-menu ARCHIVE
       pelorix-menu --install-menus | --remove-menus
VERB is one of ?Zip? ?Compress? ?ZipTo? ?ZipWithMPW? ?UnpackHere? ?UnpackToFolder?
?UnpackTo? ?Decompress? ?Test?
</source>
      <comment>the command lines and the verbs stay as they are</comment>
      <translation>使い方: pelorix-menu 動詞 項目...
        pelorix-menu アーカイブ
        pelorix-menu --install-menus | --remove-menus
動詞は次のいずれか: ?Zip? ?Compress? ?ZipTo? ?ZipWithMPW? ?UnpackHere? ?UnpackToFolder?
?UnpackTo? ?Decompress? ?Test?
</translation>
    </message>
  </context>
  <context>
    <name>MPWDialog</name>
    <message>
      <source>Cancel</source>
      <translation>キャンセル</translation>
    </message>
    <message>
      <source>OK</source>
      <translation>OK</translation>
    </message>
    <message>
      <source>Passwords do not match</source>
      <translation>パスワードが一致しません</translation>
    </message>
    <message>
      <source>Retype password</source>
      <translation>パスワードの再入力</translation>
    </message>
    <message>
      <source>Save password</source>
      <translation>パスワードを保存</translation>
    </message>
    <message>
      <source>Set a password</source>
      <translation>パスワードの設定</translation>
    </message>
    <message>
      <source>You must choose a password</source>
      <translation>パスワードを決めてください</translation>
    </message>
    <message>
      <source>You must fill in both password fields</source>
      <translation>両方のパスワード欄に入力してください</translation>
    </message>
    <message>
      <source>You must retype password for verification</source>
      <translation>確認のためパスワードを再入力してください</translation>
    </message>
    <message>
      <source>You only have to do this once!
But you can change it when you select "Compress to ZIP…"</source>
      <translation>この設定は一度だけで済みます。
ただし「ZIP に圧縮…」を選ぶと変更できます</translation>
    </message>
  </context>
  <context>
    <name>ManPage</name>
    <message>
      <source>start pelorix on a file manager's selection</source>
      <translation>ファイルマネージャーで選択した項目に対して pelorix を起動する</translation>
    </message>
    <message>
      <source>zip files into one archive, or unpack or test a ZIP or RAR archive</source>
      <translation>ファイルを一つのアーカイブに圧縮する、または ZIP や RAR アーカイブを展開・テストする</translation>
    </message>
  </context>
  <context>
    <name>Menu</name>
    <message>
      <source>Add to ZIP archive</source>
      <translation>ZIP アーカイブに追加</translation>
    </message>
    <message>
      <source>Archive Unpacker</source>
      <translation>アーカイブ展開ツール</translation>
    </message>
    <message>
      <source>Check every entry of the archive</source>
      <translation>アーカイブのすべての項目を検査する</translation>
    </message>
    <message>
      <source>Choose the archive's name, compression level and password</source>
      <translation>アーカイブの名前、圧縮レベル、パスワードを選ぶ</translation>
    </message>
    <message>
      <source>Choose the folder to unpack into</source>
      <translation>展開先のフォルダーを選ぶ</translation>
    </message>
    <message>
      <source>Compress to ZIP…</source>
      <translation>ZIP に圧縮…</translation>
    </message>
    <message>
      <source>Default profile</source>
      <translation>既定のプロファイル</translation>
    </message>
    <message>
      <source>Extract here</source>
      <translation>ここに展開</translation>
    </message>
    <message>
      <source>Extract to new folder</source>
      <translation>新しいフォルダーに展開</translation>
    </message>
    <message>
      <source>Extract to…</source>
      <translation>展開先を指定…</translation>
    </message>
    <message>
      <source>Test archive</source>
      <translation>アーカイブをテスト</translation>
    </message>
    <message>
      <source>Unpack a ZIP or RAR archive next to itself</source>
      <translation>ZIP または RAR アーカイブを同じ場所に展開する</translation>
    </message>
    <message>
      <source>Unpack the archive into a folder named after it</source>
      <translation>アーカイブと同じ名前のフォルダーに展開する</translation>
    </message>
    <message>
      <source>Unpack the archive next to itself</source>
      <translation>アーカイブを同じ場所に展開する</translation>
    </message>
    <message>
      <source>Zip the selection into an archive named after it, beside it</source>
      <translation>選択した項目を、その名前のアーカイブとして同じ場所に圧縮する</translation>
    </message>
    <message>
      <source>Zip the selection under the saved password</source>
      <translation>保存したパスワードで選択した項目を圧縮する</translation>
    </message>
    <message>
      <source>Zip with saved password</source>
      <translation>保存したパスワードで圧縮</translation>
    </message>
  </context>
  <context>
    <name>MessageBoxes</name>
    <message numerus="yes">
      <source>%n more lines are in the details.</source>
      <translation>
        <numerusform>残りの %n 行は詳細にあります。</numerusform>
      </translation>
    </message>
  </context>
  <context>
    <name>MethodDecoders</name>
    <message>
      <source>%1 needs %2 MiB of memory, more than the %3 MiB allowed</source>
      <translation>%1 には %2 MiB のメモリーが必要で、許容される %3 MiB を超えています</translation>
    </message>
    <message>
      <source>PPMd model damaged</source>
      <translation>PPMd モデルが壊れています</translation>
    </message>
    <message>
      <source>PPMd needs %1 MiB of memory, which is not to be had</source>
      <translation>PPMd には %1 MiB のメモリーが必要ですが、確保できません</translation>
    </message>
    <message>
      <source>PPMd order %1 is not valid</source>
      <translation>PPMd の次数 %1 は無効です</translation>
    </message>
    <message>
      <source>code length</source>
      <translation>符号長</translation>
    </message>
    <message>
      <source>distance</source>
      <translation>距離</translation>
    </message>
    <message>
      <source>invalid %1 code</source>
      <translation>無効な符号 (%1)</translation>
    </message>
    <message>
      <source>invalid %1 data</source>
      <translation>無効な %1 データ</translation>
    </message>
    <message>
      <source>invalid PPMd code</source>
      <translation>無効な PPMd 符号</translation>
    </message>
    <message>
      <source>invalid Shannon-Fano tree</source>
      <translation>無効な Shannon-Fano 木</translation>
    </message>
    <message>
      <source>invalid Zstandard data (%1)</source>
      <translation>無効な Zstandard データ (%1)</translation>
    </message>
    <message>
      <source>invalid bit length repeat</source>
      <translation>無効なビット長の繰り返し</translation>
    </message>
    <message>
      <source>invalid block type</source>
      <translation>無効なブロック種別</translation>
    </message>
    <message>
      <source>invalid code -- missing end-of-block</source>
      <translation>無効な符号 -- ブロック終端がありません</translation>
    </message>
    <message>
      <source>invalid code lengths set</source>
      <translation>無効な符号長の組</translation>
    </message>
    <message>
      <source>invalid distance too far back</source>
      <translation>無効な距離 (さかのぼりすぎ)</translation>
    </message>
    <message>
      <source>invalid distances set</source>
      <translation>無効な距離の組</translation>
    </message>
    <message>
      <source>invalid follower index</source>
      <translation>無効な後続インデックス</translation>
    </message>
    <message>
      <source>invalid follower set</source>
      <translation>無効な後続集合</translation>
    </message>
    <message>
      <source>invalid literal/length code</source>
      <translation>無効なリテラル/長さ符号</translation>
    </message>
    <message>
      <source>invalid literal/lengths set</source>
      <translation>無効なリテラル/長さの組</translation>
    </message>
    <message>
      <source>invalid shrink code</source>
      <translation>無効な shrink 符号</translation>
    </message>
    <message>
      <source>invalid shrink code width</source>
      <translation>無効な shrink 符号幅</translation>
    </message>
    <message>
      <source>invalid shrink control code</source>
      <translation>無効な shrink 制御符号</translation>
    </message>
    <message>
      <source>invalid stored block lengths</source>
      <translation>無効な無圧縮ブロック長</translation>
    </message>
    <message>
      <source>length</source>
      <translation>長さ</translation>
    </message>
    <message>
      <source>literal</source>
      <translation>リテラル</translation>
    </message>
    <message>
      <source>literal/length</source>
      <translation>リテラル/長さ</translation>
    </message>
    <message>
      <source>method %1</source>
      <translation>方式 %1</translation>
    </message>
    <message>
      <source>not %1 data</source>
      <translation>%1 データではありません</translation>
    </message>
    <message>
      <source>not enough memory for the decompressor</source>
      <translation>展開に必要なメモリーが足りません</translation>
    </message>
    <message>
      <source>the %1 data</source>
      <translation>%1 データ</translation>
    </message>
    <message>
      <source>the LZMA dictionary</source>
      <translation>LZMA の辞書</translation>
    </message>
    <message>
      <source>the Zstandard window</source>
      <translation>Zstandard のウィンドウ</translation>
    </message>
    <message>
      <source>the data are longer than the entry's size</source>
      <translation>データが項目のサイズより長くなっています</translation>
    </message>
    <message>
      <source>the packed data end before the compressed stream does</source>
      <translation>圧縮データが圧縮ストリームより先に終わっています</translation>
    </message>
    <message>
      <source>too many length symbols</source>
      <translation>長さ記号が多すぎます</translation>
    </message>
    <message>
      <source>unknown PPMd restoration method %1</source>
      <translation>不明な PPMd 復元方式 %1</translation>
    </message>
    <message>
      <source>unsupported %1 options</source>
      <translation>未対応の %1 オプション</translation>
    </message>
    <message>
      <source>unsupported LZMA properties</source>
      <translation>未対応の LZMA プロパティ</translation>
    </message>
  </context>
  <context>
    <name>Output</name>
    <message>
      <source>the current folder</source>
      <translation>現在のフォルダー</translation>
    </message>
  </context>
  <context>
    <name>PassedOver</name>
    <message>
      <source>Passed over %1: a file or a symbolic link stands in its path.</source>
      <translation>%1 をスキップしました: パスの途中にファイルまたはシンボリックリンクがあります。</translation>
    </message>
    <message>
      <source>Passed over %1: it is a device, a pipe or a socket, which are never created.</source>
      <translation>%1 をスキップしました: デバイス、パイプ、ソケットは作成しません。</translation>
    </message>
    <message>
      <source>Passed over %1: it is a link of a kind that is never created.</source>
      <translation>%1 をスキップしました: 作成しない種類のリンクです。</translation>
    </message>
    <message>
      <source>Passed over %1: it would replace the archive being read.</source>
      <translation>%1 をスキップしました: 読み込み中のアーカイブを置き換えてしまいます。</translation>
    </message>
    <message>
      <source>Passed over %1: its name holds a NUL character.</source>
      <translation>%1 をスキップしました: 名前に NUL 文字が含まれています。</translation>
    </message>
    <message>
      <source>Passed over %1: its name names no file.</source>
      <translation>%1 をスキップしました: 名前がファイルを指していません。</translation>
    </message>
    <message>
      <source>Passed over %1: its path leads outside the destination folder.</source>
      <translation>%1 をスキップしました: パスが展開先フォルダーの外を指しています。</translation>
    </message>
    <message>
      <source>Passed over the link %1: its target %2 leads outside the destination folder.</source>
      <translation>リンク %1 をスキップしました: リンク先 %2 が展開先フォルダーの外を指しています。</translation>
    </message>
    <message>
      <source>Passed over the link %1: its target %2 was not extracted by this run.</source>
      <translation>リンク %1 をスキップしました: リンク先 %2 は今回展開されていません。</translation>
    </message>
  </context>
  <context>
    <name>PasswordDialog</name>
    <message>
      <source>Cancel</source>
      <translation>キャンセル</translation>
    </message>
    <message>
      <source>OK</source>
      <translation>OK</translation>
    </message>
    <message>
      <source>Password</source>
      <translation>パスワード</translation>
    </message>
    <message>
      <source>Show password</source>
      <translation>パスワードを表示</translation>
    </message>
    <message>
      <source>Type a password</source>
      <translation>パスワードを入力してください</translation>
    </message>
  </context>
  <context>
    <name>PelorixDlg</name>
    <message>
      <source>%1: The archive is either in unknown format or damaged</source>
      <translation>%1: アーカイブの形式が不明か、アーカイブが壊れています</translation>
    </message>
    <message>
      <source>Cancel</source>
      <translation>キャンセル</translation>
    </message>
    <message>
      <source>Enter password for protected files</source>
      <translation>保護されたファイルのパスワードを入力してください</translation>
    </message>
    <message>
      <source>No folder selected</source>
      <translation>フォルダーが選択されていません</translation>
    </message>
    <message>
      <source>Password was incorrect<byte value="xd"/>
Please try again</source>
      <translation>パスワードが違います<byte value="xd"/>
もう一度入力してください</translation>
    </message>
    <message>
      <source>Test operation completed without errors</source>
      <translation>テストはエラーなしで完了しました</translation>
    </message>
    <message>
      <source>Unable to create folder: %1</source>
      <translation>フォルダーを作成できません: %1</translation>
    </message>
    <message>
      <source>Unable to open needed temporary file: %1<byte value="xd"/>
</source>
      <translation>必要な一時ファイルを開けません: %1<byte value="xd"/>
</translation>
    </message>
  </context>
  <context>
    <name>ProgressText</name>
    <message>
      <source>%1 h %2 min left</source>
      <translation>残り %1 時間 %2 分</translation>
    </message>
    <message>
      <source>%1 min left</source>
      <translation>残り %1 分</translation>
    </message>
    <message>
      <source>%1 of %2</source>
      <translation>%1 / %2</translation>
    </message>
    <message>
      <source>%1 s left</source>
      <translation>残り %1 秒</translation>
    </message>
    <message>
      <source>%1/s</source>
      <translation>%1/秒</translation>
    </message>
    <message>
      <source>Archive: %1</source>
      <translation>アーカイブ: %1</translation>
    </message>
    <message>
      <source>Destination: %1</source>
      <translation>展開先: %1</translation>
    </message>
    <message>
      <source>Extracting %1</source>
      <translation>%1 を展開中</translation>
    </message>
    <message>
      <source>Testing %1</source>
      <translation>%1 をテスト中</translation>
    </message>
    <message>
      <source>Zipping to %1</source>
      <translation>%1 に圧縮中</translation>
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
      <translation>、</translation>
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
      <translation>作成する ZIP ファイルの指定</translation>
    </message>
    <message>
      <source>Zip (*.zip)</source>
      <translation>ZIP (*.zip)</translation>
    </message>
    <message>
      <source>Zip files (*.zip)</source>
      <translation>ZIP ファイル (*.zip)</translation>
    </message>
  </context>
  <context>
    <name>QtFrontEnd</name>
    <message>
      <source>Select a destination folder</source>
      <translation>展開先のフォルダーを選択</translation>
    </message>
  </context>
  <context>
    <name>RarMessages</name>
    <message>
      <source>
%-20s - CRC failed</source>
      <translation>
%-20s - CRC エラー</translation>
    </message>
    <message>
      <source>
%-20s : packed data CRC failed in volume %s</source>
      <translation>
%-20s : ボリューム %s で圧縮データの CRC エラー</translation>
    </message>
    <message>
      <source>
%s - the file header is corrupt</source>
      <translation>
%s - ファイルヘッダーが壊れています</translation>
    </message>
    <message>
      <source>
CRC failed in the encrypted file %s. Corrupt file or wrong password.</source>
      <translation>
暗号化されたファイル %s で CRC エラー。ファイルが壊れているか、パスワードが違います。</translation>
    </message>
    <message>
      <source>
Cannot create %s</source>
      <translation>
%s を作成できません</translation>
    </message>
    <message>
      <source>
Cannot create directory %s</source>
      <translation>
フォルダー %s を作成できません</translation>
    </message>
    <message>
      <source>
Cannot find volume %s</source>
      <translation>
ボリューム %s が見つかりません</translation>
    </message>
    <message>
      <source>
Cannot open %s</source>
      <translation>
%s を開けません</translation>
    </message>
    <message>
      <source>
Cannot read contents of %s</source>
      <translation>
%s の内容を読み込めません</translation>
    </message>
    <message>
      <source>
Cannot unpack %s: its dictionary of %d MiB is larger than the 64 MiB the decoder reads</source>
      <translation>
%s を展開できません: 辞書が %d MiB で、デコーダーが読める 64 MiB を超えています</translation>
    </message>
    <message>
      <source>
Cannot unpack %s: the decoder could not be confined</source>
      <translation>
%s を展開できません: デコーダーを隔離できませんでした</translation>
    </message>
    <message>
      <source>
ERROR: Corrupt %s data block</source>
      <translation>
エラー: %s のデータブロックが壊れています</translation>
    </message>
    <message>
      <source>
ERROR: Not enough disk space for %s.</source>
      <translation>
エラー: %s のためのディスク容量が足りません。</translation>
    </message>
    <message>
      <source>
No files to extract</source>
      <translation>
展開するファイルがありません</translation>
    </message>
    <message>
      <source>
Not enough memory to unpack %s: it needs %d MiB, more than this computer can give</source>
      <translation>
%s を展開するメモリーが足りません: %d MiB 必要で、このコンピューターで確保できる量を超えています</translation>
    </message>
    <message>
      <source>
The archive header is corrupt</source>
      <translation>
アーカイブヘッダーが壊れています</translation>
    </message>
    <message>
      <source>
Unexpected end of archive</source>
      <translation>
アーカイブが途中で終わっています</translation>
    </message>
    <message>
      <source>
Unsupported archive format. Please update RAR to a newer version.</source>
      <translation>
未対応のアーカイブ形式です。RAR を新しいバージョンに更新してください。</translation>
    </message>
    <message>
      <source>
WARNING: You need to start extraction from a previous volume to unpack %s</source>
      <translation>
警告: %s を展開するには、前のボリュームから展開を始める必要があります</translation>
    </message>
    <message>
      <source>
You need RAR %d.%d to unpack it</source>
      <translation>
展開には RAR %d.%d が必要です</translation>
    </message>
    <message>
      <source>%1: The archive is either in unknown format or damaged</source>
      <translation>%1: アーカイブの形式が不明か、アーカイブが壊れています</translation>
    </message>
    <message>
      <source>Read error in the file %s</source>
      <translation>ファイル %s の読み込みエラー</translation>
    </message>
    <message>
      <source>Write error in the file %s</source>
      <translation>ファイル %s の書き込みエラー</translation>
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
        <numerusform>%n バイト</numerusform>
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
      <translation>1 バイト</translation>
    </message>
  </context>
  <context>
    <name>UpdateCheck</name>
    <message>
      <source>No web browser could be started. To download the installer, open this address:<byte value="xd"/>
%1</source>
      <translation>Web ブラウザーを起動できませんでした。インストーラーをダウンロードするには、次のアドレスを開いてください:<byte value="xd"/>
%1</translation>
    </message>
    <message>
      <source>There is a new version available.<byte value="xd"/>
 Would you like to download the installer?</source>
      <translation>新しいバージョンがあります。<byte value="xd"/>
インストーラーをダウンロードしますか?</translation>
    </message>
  </context>
  <context>
    <name>ZipArchive</name>
    <message>
      <source>Cannot find volume %1</source>
      <translation>ボリューム %1 が見つかりません</translation>
    </message>
  </context>
  <context>
    <name>ZipDirectory</name>
    <message>
      <source>entries %1 and %2 share bytes of the archive</source>
      <translation>項目 %1 と項目 %2 がアーカイブの同じバイトを使っています</translation>
    </message>
    <message>
      <source>entry %1, %2: its data run into the central directory</source>
      <translation>項目 %1、%2: データがセントラルディレクトリにかかっています</translation>
    </message>
    <message>
      <source>it lies on disk %1, which the archive does not have</source>
      <translation>アーカイブにないディスク %1 にあります</translation>
    </message>
    <message>
      <source>its data run past the end of the archive</source>
      <translation>データがアーカイブの末尾を越えています</translation>
    </message>
    <message>
      <source>its local header is missing</source>
      <translation>ローカルヘッダーがありません</translation>
    </message>
    <message>
      <source>its local header names another file</source>
      <translation>ローカルヘッダーが別のファイルを指しています</translation>
    </message>
    <message>
      <source>the central directory holds %1 whole records of the %2 it should</source>
      <translation>セントラルディレクトリの完全なレコードが %2 件中 %1 件しかありません</translation>
    </message>
  </context>
  <context>
    <name>ZipEntry</name>
    <message>
      <source>%1 Entry %2, %3.</source>
      <translation>%1 項目 %2、%3。</translation>
    </message>
    <message>
      <source>%1 Entry %2, %3: %4.</source>
      <translation>%1 項目 %2、%3: %4。</translation>
    </message>
    <message>
      <source>Cannot decompress %1: its compression method, %2 (%3), is not supported.</source>
      <translation>%1 を展開できません: 圧縮方式 %2 (%3) には対応していません。</translation>
    </message>
    <message>
      <source>Cannot decrypt %1: its encryption method is not supported.</source>
      <translation>%1 を復号できません: 暗号化方式に対応していません。</translation>
    </message>
    <message>
      <source>its data end after %1 of its %2 bytes</source>
      <translation>データが %2 バイト中 %1 バイトで終わっています</translation>
    </message>
    <message>
      <source>its encrypted data are shorter than their header</source>
      <translation>暗号化データがヘッダーより短くなっています</translation>
    </message>
    <message>
      <source>its encrypted data are too short</source>
      <translation>暗号化データが短すぎます</translation>
    </message>
    <message>
      <source>its link target is longer than a path can be</source>
      <translation>リンク先がパスの最大長を超えています</translation>
    </message>
  </context>
  <context>
    <name>ZipError</name>
    <message>
      <source>Action aborted.</source>
      <translation>操作を中止しました。</translation>
    </message>
    <message>
      <source>An incorrect password set for the file being decrypted.</source>
      <translation>復号するファイルに誤ったパスワードが指定されました。</translation>
    </message>
    <message>
      <source>Bzip2 library error (data error).</source>
      <translation>Bzip2 ライブラリのエラー (データエラー)。</translation>
    </message>
    <message>
      <source>Crc is mismatched.</source>
      <translation>CRC が一致しません。</translation>
    </message>
    <message>
      <source>Damaged or not a zip file.</source>
      <translation>壊れているか、ZIP ファイルではありません。</translation>
    </message>
    <message>
      <source>Error while removing a file</source>
      <translation>ファイルの削除中にエラーが発生しました</translation>
    </message>
    <message>
      <source>Mismatched authentication code in WinZip AEC decrypted data.</source>
      <translation>WinZip AEC で復号したデータの認証コードが一致しません。</translation>
    </message>
    <message>
      <source>Not enough memory.</source>
      <translation>メモリーが足りません。</translation>
    </message>
    <message>
      <source>The central directory was not found in the archive (or you were trying to open not the last volume of a segmented archive).</source>
      <translation>アーカイブにセントラルディレクトリが見つかりません (または分割アーカイブの最後のボリューム以外を開こうとしました)。</translation>
    </message>
    <message>
      <source>Unknown error.</source>
      <translation>不明なエラーです。</translation>
    </message>
    <message>
      <source>Zlib library error (data error).</source>
      <translation>Zlib ライブラリのエラー (データエラー)。</translation>
    </message>
  </context>
  <context>
    <name>ZipJob</name>
    <message>
      <source>%1 as %2</source>
      <translation>%1 → %2</translation>
    </message>
    <message>
      <source>%1 changed size while it was read: stored as read</source>
      <translation>%1 は読み込み中にサイズが変わりました: 読み込んだとおりに格納しました</translation>
    </message>
    <message>
      <source>%1 is a device, not a file: left out</source>
      <translation>%1 はファイルではなくデバイスです: 除外しました</translation>
    </message>
    <message>
      <source>%1 is a pipe, not a file: left out</source>
      <translation>%1 はファイルではなくパイプです: 除外しました</translation>
    </message>
    <message>
      <source>%1 is a socket, not a file: left out</source>
      <translation>%1 はファイルではなくソケットです: 除外しました</translation>
    </message>
    <message>
      <source>%1 is another name of %2: left out</source>
      <translation>%1 は %2 の別名です: 除外しました</translation>
    </message>
    <message>
      <source>%1 is no longer what was listed: left out</source>
      <translation>%1 は一覧にあったものではなくなっています: 除外しました</translation>
    </message>
    <message numerus="yes">
      <source>(and %n more)</source>
      <translation>
        <numerusform>(ほか %n 件)</numerusform>
      </translation>
    </message>
    <message>
      <source>Cannot compress %1: %2</source>
      <translation>%1 を圧縮できません: %2</translation>
    </message>
    <message>
      <source>Cannot open %1: %2</source>
      <translation>%1 を開けません: %2</translation>
    </message>
    <message>
      <source>Cannot open folder %1: %2</source>
      <translation>フォルダー %1 を開けません: %2</translation>
    </message>
    <message>
      <source>Cannot read %1: %2</source>
      <translation>%1 を読み込めません: %2</translation>
    </message>
    <message>
      <source>Cannot read link %1: %2</source>
      <translation>リンク %1 を読み込めません: %2</translation>
    </message>
    <message>
      <source>Error trying to create Zip file.<byte value="xd"/>
%1</source>
      <translation>ZIP ファイルの作成中にエラーが発生しました。<byte value="xd"/>
%1</translation>
    </message>
    <message>
      <source>Nothing to zip: no item was selected.</source>
      <translation>圧縮するものがありません: 項目が選択されていません。</translation>
    </message>
    <message>
      <source>Nothing to zip: none of the selected items exists:</source>
      <translation>圧縮するものがありません: 選択した項目はどれも存在しません:</translation>
    </message>
    <message>
      <source>These files were gone before they could be added and are not in the archive:</source>
      <translation>次のファイルは追加する前になくなったため、アーカイブに入っていません:</translation>
    </message>
    <message>
      <source>These items are left out of the archive or stored otherwise than listed:</source>
      <translation>次の項目はアーカイブから除外したか、一覧とは異なる形で格納しました:</translation>
    </message>
    <message>
      <source>These items are stored under other names, as their names were taken:</source>
      <translation>次の項目は名前がすでに使われていたため、別の名前で格納しました:</translation>
    </message>
    <message>
      <source>Unknown error trying to create %1</source>
      <translation>%1 の作成中に不明なエラーが発生しました</translation>
    </message>
  </context>
  <context>
    <name>ZipWriter</name>
    <message>
      <source>Cannot create %1: %2</source>
      <translation>%1 を作成できません: %2</translation>
    </message>
    <message>
      <source>Cannot get random bytes: %1</source>
      <translation>乱数を取得できません: %1</translation>
    </message>
    <message>
      <source>Cannot read %1: it grew past 4 GiB while it was read</source>
      <translation>%1 を読み込めません: 読み込み中に 4 GiB を超えました</translation>
    </message>
    <message>
      <source>Cannot write %1: %2</source>
      <translation>%1 に書き込めません: %2</translation>
    </message>
  </context>
  <context>
    <name>ZiptoDlg</name>
    <message>
      <source>AES-256 (strong)</source>
      <translation>AES-256 (強力)</translation>
    </message>
    <message>
      <source>Archive name</source>
      <translation>アーカイブ名</translation>
    </message>
    <message>
      <source>Best</source>
      <translation>最高圧縮</translation>
    </message>
    <message>
      <source>Browse</source>
      <translation>参照</translation>
    </message>
    <message>
      <source>Cancel</source>
      <translation>キャンセル</translation>
    </message>
    <message>
      <source>Compression level</source>
      <translation>圧縮レベル</translation>
    </message>
    <message>
      <source>Encryption</source>
      <translation>暗号化</translation>
    </message>
    <message>
      <source>Fast</source>
      <translation>高速</translation>
    </message>
    <message>
      <source>Fastest</source>
      <translation>最速</translation>
    </message>
    <message>
      <source>Good</source>
      <translation>高圧縮</translation>
    </message>
    <message>
      <source>If you save this password it will be used when you select "Zip with saved password"</source>
      <translation>このパスワードを保存すると、「保存したパスワードで圧縮」を選んだときに使われます</translation>
    </message>
    <message>
      <source>Normal</source>
      <translation>標準</translation>
    </message>
    <message>
      <source>Passwords do not match</source>
      <translation>パスワードが一致しません</translation>
    </message>
    <message>
      <source>Protect archive with password</source>
      <translation>アーカイブをパスワードで保護</translation>
    </message>
    <message>
      <source>Retype password for verification</source>
      <translation>確認のためパスワードを再入力</translation>
    </message>
    <message>
      <source>Save password</source>
      <translation>パスワードを保存</translation>
    </message>
    <message>
      <source>Set name and parameters for Zip</source>
      <translation>ZIP の名前と設定</translation>
    </message>
    <message>
      <source>Start</source>
      <translation>開始</translation>
    </message>
    <message>
      <source>Store</source>
      <translation>無圧縮</translation>
    </message>
    <message>
      <source>The path "%1" doesn't exist.<byte value="xd"/>
Create it?</source>
      <translation>パス「%1」は存在しません。<byte value="xd"/>
作成しますか?</translation>
    </message>
    <message>
      <source>Type password</source>
      <translation>パスワードを入力</translation>
    </message>
    <message>
      <source>Unable to create folder: %1</source>
      <translation>フォルダーを作成できません: %1</translation>
    </message>
    <message>
      <source>You must choose a name for the archive</source>
      <translation>アーカイブの名前を決めてください</translation>
    </message>
    <message>
      <source>You must fill in both password fields</source>
      <translation>両方のパスワード欄に入力してください</translation>
    </message>
    <message>
      <source>You must retype password for verification</source>
      <translation>確認のためパスワードを再入力してください</translation>
    </message>
    <message>
      <source>ZipCrypto (compatible)</source>
      <translation>ZipCrypto (互換性重視)</translation>
    </message>
  </context>
</TS>
