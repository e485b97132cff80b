<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
  <context>
    <name>Console</name>
    <message>
      <source> (y/N) </source>
      <translation> (s/N) </translation>
    </message>
    <message>
      <source>Password for %1: </source>
      <translation>Senha de %1: </translation>
    </message>
    <message>
      <source>Password: </source>
      <translation>Senha: </translation>
    </message>
    <message>
      <source>Retype password for verification: </source>
      <translation>Redigite a senha para confirmar: </translation>
    </message>
    <message>
      <source>Retype password: </source>
      <translation>Redigite a senha: </translation>
    </message>
    <message>
      <source>Save password (Y/n): </source>
      <translation>Salvar senha (S/n): </translation>
    </message>
    <message>
      <source>Save password (y/N): </source>
      <translation>Salvar senha (s/N): </translation>
    </message>
    <message>
      <source>Select a destination folder</source>
      <translation>Escolha uma pasta de destino</translation>
    </message>
    <message>
      <source>Set a password: </source>
      <translation>Defina uma senha: </translation>
    </message>
    <message>
      <source>Type password: </source>
      <translation>Digite a senha: </translation>
    </message>
    <message>
      <source>y</source>
      <comment>the short answer yes</comment>
      <translation>s</translation>
    </message>
    <message>
      <source>yes</source>
      <comment>the answer yes</comment>
      <translation>sim</translation>
    </message>
  </context>
  <context>
    <name>EntryName</name>
    <message>
      <source>(no name)</source>
      <translation>(sem nome)</translation>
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
      <translation>Erro desconhecido ao processar %1</translation>
    </message>
  </context>
  <context>
    <name>FileError</name>
    <message>
      <source>%1 is a folder, not a file.</source>
      <translation>%1 é uma pasta, não um arquivo.</translation>
    </message>
    <message>
      <source>%1 was not found.</source>
      <translation>Não encontrado: %1.</translation>
    </message>
    <message>
      <source>Access to %1 was denied.</source>
      <translation>Acesso negado: %1.</translation>
    </message>
    <message>
      <source>An error occurred while accessing %1: %2.</source>
      <translation>Ocorreu um erro ao acessar %1: %2.</translation>
    </message>
    <message>
      <source>Disk full while accessing %1.</source>
      <translation>Disco cheio ao acessar %1.</translation>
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
      <translation>Espaço livre insuficiente (%1): os arquivos do arquivo compactado precisam de %2, há %3 livres.</translation>
    </message>
  </context>
  <context>
    <name>JobDone</name>
    <message numerus="yes">
      <source>%1 earlier files were moved to the Trash.</source>
      <translation>
        <numerusform>%1 arquivo anterior foi movido para a lixeira.</numerusform>
        <numerusform>%1 arquivos anteriores foram movidos para a lixeira.</numerusform>
      </translation>
    </message>
    <message>
      <source>1 earlier file was moved to the Trash.</source>
      <translation>1 arquivo anterior foi movido para a lixeira.</translation>
    </message>
    <message>
      <source>Created %1, %2</source>
      <translation>Criado %1, %2</translation>
    </message>
    <message numerus="yes">
      <source>Extracted %1 files to %2</source>
      <translation>
        <numerusform>%1 arquivo extraído em %2</numerusform>
        <numerusform>%1 arquivos extraídos em %2</numerusform>
      </translation>
    </message>
    <message>
      <source>Extracted 1 file to %1</source>
      <translation>1 arquivo extraído em %1</translation>
    </message>
    <message>
      <source>Show the files</source>
      <translation>Mostrar os arquivos</translation>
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
      <translation>%1: não pode ser gravado</translation>
    </message>
    <message>
      <source>%1: left alone, it cannot be read</source>
      <translation>%1: deixado como está, não pode ser lido</translation>
    </message>
    <message>
      <source>%1: left alone, it holds no &lt;actions&gt; list</source>
      <translation>%1: deixado como está, não contém nenhuma lista &lt;actions&gt;</translation>
    </message>
    <message>
      <source>%1: left alone, it links to nothing</source>
      <translation>%1: deixado como está, o link não aponta para nada</translation>
    </message>
    <message>
      <source>%1: left alone, not written by pelorix-menu</source>
      <translation>%1: deixado como está, não foi gravado pelo pelorix-menu</translation>
    </message>
    <message>
      <source>An item with an empty name was selected.</source>
      <translation>Um item com nome vazio foi selecionado.</translation>
    </message>
    <message>
      <source>Cannot create a list file: %1</source>
      <translation>Não é possível criar um arquivo de lista: %1</translation>
    </message>
    <message>
      <source>Cannot find the full path of "%1": %2</source>
      <translation>Não é possível obter o caminho completo de “%1”: %2</translation>
    </message>
    <message>
      <source>Cannot start %1: %2</source>
      <translation>Não é possível iniciar %1: %2</translation>
    </message>
    <message>
      <source>Cannot start pelorix: %1</source>
      <translation>Não é possível iniciar o pelorix: %1</translation>
    </message>
    <message>
      <source>Cannot write the list file: %1</source>
      <translation>Não é possível gravar o arquivo de lista: %1</translation>
    </message>
    <message>
      <source>No item was selected for %1.</source>
      <translation>Nenhum item foi selecionado para %1.</translation>
    </message>
    <message>
      <source>Pelorix cannot take the item "%1": names holding "*" or a line break cannot be passed to it. Rename the item and try again.</source>
      <translation>O Pelorix não pode receber o item “%1”: nomes com “*” ou quebra de linha não podem ser passados a ele. Renomeie o item e tente novamente.</translation>
    </message>
    <message>
      <source>Unknown verb "%1".</source>
      <translation>Verbo desconhecido “%1”.</translation>
    </message>
    <message>
      <source>changed %1</source>
      <translation>alterado: %1</translation>
    </message>
    <message>
      <source>left alone, it is not a Nemo actions layout (an object with a "toplevel" list)</source>
      <translation>deixado como está, não é um layout de ações do Nemo (um objeto com uma lista “toplevel”)</translation>
    </message>
    <message>
      <source>left alone, it is not valid JSON (%1 at offset %2)</source>
      <translation>deixado como está, não é um JSON válido (%1 na posição %2)</translation>
    </message>
    <message>
      <source>usage: pelorix-menu VERB ITEM...
       pelorix-menu ARCHIVE
       pelorix-menu --install-menus | --remove-menus
VERB is one of ?Zip? ?Compress? ?ZipTo? ?ZipWithMPW? ?UnpackHere? ?UnpackToFolder?
?UnpackTo? ?Decompress? ?Test?
</source>
      <comment>the command lines and the verbs stay as they are</comment>
      <translation>uso: pelorix-menu VERBO ITEM...
     pelorix-menu ARQUIVO
     pelorix-menu --install-menus | --remove-menus
VERBO é um destes: ?Zip? ?Compress? ?ZipTo? ?ZipWithMPW? ?UnpackHere? ?UnpackToFolder?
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
      <translation>OK</translation>
    </message>
    <message>
      <source>Passwords do not match</source>
      <translation>As senhas não coincidem</translation>
    </message>
    <message>
      <source>Retype password</source>
      <translation>Redigite a senha</translation>
    </message>
    <message>
      <source>Save password</source>
      <translation>Salvar senha</translation>
    </message>
    <message>
      <source>Set a password</source>
      <translation>Definir uma senha</translation>
    </message>
    <message>
      <source>You must choose a password</source>
      <translation>Você precisa escolher uma senha</translation>
    </message>
    <message>
      <source>You must fill in both password fields</source>
      <translation>Você precisa preencher os dois campos de senha</translation>
    </message>
    <message>
      <source>You must retype password for verification</source>
      <translation>Você precisa redigitar a senha para confirmar</translation>
    </message>
    <message>
      <source>You only have to do this once!
But you can change it when you select "Compress to ZIP…"</source>
      <translation>Você só precisa fazer isso uma vez!
Mas pode alterá-la ao escolher “Compactar em ZIP…”</translation>
    </message>
  </context>
  <context>
    <name>ManPage</name>
    <message>
      <source>start pelorix on a file manager's selection</source>
      <translation>iniciar o pelorix com a seleção de um gerenciador de arquivos</translation>
    </message>
    <message>
      <source>zip files into one archive, or unpack or test a ZIP or RAR archive</source>
      <translation>compactar arquivos em um arquivo compactado, ou extrair ou testar um arquivo ZIP ou RAR</translation>
    </message>
  </context>
  <context>
    <name>Menu</name>
    <message>
      <source>Add to ZIP archive</source>
      <translation>Adicionar a arquivo ZIP</translation>
    </message>
    <message>
      <source>Archive Unpacker</source>
      <translation>Extrator de arquivos compactados</translation>
    </message>
    <message>
      <source>Check every entry of the archive</source>
      <translation>Verificar cada item do arquivo</translation>
    </message>
    <message>
      <source>Choose the archive's name, compression level and password</source>
      <translation>Escolher o nome, o nível de compressão e a senha do arquivo</translation>
    </message>
    <message>
      <source>Choose the folder to unpack into</source>
      <translation>Escolher a pasta onde extrair</translation>
    </message>
    <message>
      <source>Compress to ZIP…</source>
      <translation>Compactar em ZIP…</translation>
    </message>
    <message>
      <source>Default profile</source>
      <translation>Perfil padrão</translation>
    </message>
    <message>
      <source>Extract here</source>
      <translation>Extrair aqui</translation>
    </message>
    <message>
      <source>Extract to new folder</source>
      <translation>Extrair para nova pasta</translation>
    </message>
    <message>
      <source>Extract to…</source>
      <translation>Extrair para…</translation>
    </message>
    <message>
      <source>Test archive</source>
      <translation>Testar arquivo</translation>
    </message>
    <message>
      <source>Unpack a ZIP or RAR archive next to itself</source>
      <translation>Extrair um arquivo ZIP ou RAR ao lado dele mesmo</translation>
    </message>
    <message>
      <source>Unpack the archive into a folder named after it</source>
      <translation>Extrair o arquivo para uma pasta com o nome dele</translation>
    </message>
    <message>
      <source>Unpack the archive next to itself</source>
      <translation>Extrair o arquivo ao lado dele mesmo</translation>
    </message>
    <message>
      <source>Zip the selection into an archive named after it, beside it</source>
      <translation>Compactar a seleção em um arquivo com o nome dela, ao lado dela</translation>
    </message>
    <message>
      <source>Zip the selection under the saved password</source>
      <translation>Compactar a seleção com a senha salva</translation>
    </message>
    <message>
      <source>Zip with saved password</source>
      <translation>Compactar com a senha salva</translation>
    </message>
  </context>
  <context>
    <name>MessageBoxes</name>
    <message numerus="yes">
      <source>%n more lines are in the details.</source>
      <translation>
        <numerusform>Mais %n linha está nos detalhes.</numerusform>
        <numerusform>Mais %n linhas estão nos detalhes.</numerusform>
      </translation>
    </message>
  </context>
  <context>
    <name>MethodDecoders</name>
    <message>
      <source>%1 needs %2 MiB of memory, more than the %3 MiB allowed</source>
      <translation>%1 precisa de %2 MiB de memória, mais que os %3 MiB permitidos</translation>
    </message>
    <message>
      <source>PPMd model damaged</source>
      <translation>modelo PPMd danificado</translation>
    </message>
    <message>
      <source>PPMd needs %1 MiB of memory, which is not to be had</source>
      <translation>o PPMd precisa de %1 MiB de memória, que não estão disponíveis</translation>
    </message>
    <message>
      <source>PPMd order %1 is not valid</source>
      <translation>a ordem PPMd %1 não é válida</translation>
    </message>
    <message>
      <source>code length</source>
      <translation>comprimento de código</translation>
    </message>
    <message>
      <source>distance</source>
      <translation>distância</translation>
    </message>
    <message>
      <source>invalid %1 code</source>
      <translation>código inválido (%1)</translation>
    </message>
    <message>
      <source>invalid %1 data</source>
      <translation>dados %1 inválidos</translation>
    </message>
    <message>
      <source>invalid PPMd code</source>
      <translation>código PPMd inválido</translation>
    </message>
    <message>
      <source>invalid Shannon-Fano tree</source>
      <translation>árvore de Shannon-Fano inválida</translation>
    </message>
    <message>
      <source>invalid Zstandard data (%1)</source>
      <translation>dados Zstandard inválidos (%1)</translation>
    </message>
    <message>
      <source>invalid bit length repeat</source>
      <translation>repetição de comprimento de bits inválida</translation>
    </message>
    <message>
      <source>invalid block type</source>
      <translation>tipo de bloco inválido</translation>
    </message>
    <message>
      <source>invalid code -- missing end-of-block</source>
      <translation>código inválido -- falta o fim de bloco</translation>
    </message>
    <message>
      <source>invalid code lengths set</source>
      <translation>conjunto de comprimentos de código inválido</translation>
    </message>
    <message>
      <source>invalid distance too far back</source>
      <translation>distância inválida, longe demais para trás</translation>
    </message>
    <message>
      <source>invalid distances set</source>
      <translation>conjunto de distâncias inválido</translation>
    </message>
    <message>
      <source>invalid follower index</source>
      <translation>índice de sucessor inválido</translation>
    </message>
    <message>
      <source>invalid follower set</source>
      <translation>conjunto de sucessores inválido</translation>
    </message>
    <message>
      <source>invalid literal/length code</source>
      <translation>código de literal/comprimento inválido</translation>
    </message>
    <message>
      <source>invalid literal/lengths set</source>
      <translation>conjunto de literais/comprimentos inválido</translation>
    </message>
    <message>
      <source>invalid shrink code</source>
      <translation>código shrink inválido</translation>
    </message>
    <message>
      <source>invalid shrink code width</source>
      <translation>largura de código shrink inválida</translation>
    </message>
    <message>
      <source>invalid shrink control code</source>
      <translation>código de controle shrink inválido</translation>
    </message>
    <message>
      <source>invalid stored block lengths</source>
      <translation>comprimentos de bloco armazenado inválidos</translation>
    </message>
    <message>
      <source>length</source>
      <translation>comprimento</translation>
    </message>
    <message>
      <source>literal</source>
      <translation>literal</translation>
    </message>
    <message>
      <source>literal/length</source>
      <translation>literal/comprimento</translation>
    </message>
    <message>
      <source>method %1</source>
      <translation>método %1</translation>
    </message>
    <message>
      <source>not %1 data</source>
      <translation>não são dados %1</translation>
    </message>
    <message>
      <source>not enough memory for the decompressor</source>
      <translation>memória insuficiente para descompactar</translation>
    </message>
    <message>
      <source>the %1 data</source>
      <translation>os dados %1</translation>
    </message>
    <message>
      <source>the LZMA dictionary</source>
      <translation>o dicionário LZMA</translation>
    </message>
    <message>
      <source>the Zstandard window</source>
      <translation>a janela do Zstandard</translation>
    </message>
    <message>
      <source>the data are longer than the entry's size</source>
      <translation>os dados excedem o tamanho do item</translation>
    </message>
    <message>
      <source>the packed data end before the compressed stream does</source>
      <translation>os dados compactados terminam antes do fluxo</translation>
    </message>
    <message>
      <source>too many length symbols</source>
      <translation>símbolos de comprimento demais</translation>
    </message>
    <message>
      <source>unknown PPMd restoration method %1</source>
      <translation>método de restauração PPMd %1 desconhecido</translation>
    </message>
    <message>
      <source>unsupported %1 options</source>
      <translation>opções %1 sem suporte</translation>
    </message>
    <message>
      <source>unsupported LZMA properties</source>
      <translation>propriedades LZMA sem suporte</translation>
    </message>
  </context>
  <context>
    <name>Output</name>
    <message>
      <source>the current folder</source>
      <translation>a pasta atual</translation>
    </message>
  </context>
  <context>
    <name>PassedOver</name>
    <message>
      <source>Passed over %1: a file or a symbolic link stands in its path.</source>
      <translation>%1 ignorado: há um arquivo ou link simbólico no caminho dele.</translation>
    </message>
    <message>
      <source>Passed over %1: it is a device, a pipe or a socket, which are never created.</source>
      <translation>%1 ignorado: é um dispositivo, um pipe ou um socket, que nunca são criados.</translation>
    </message>
    <message>
      <source>Passed over %1: it is a link of a kind that is never created.</source>
      <translation>%1 ignorado: é um link de um tipo que nunca é criado.</translation>
    </message>
    <message>
      <source>Passed over %1: it would replace the archive being read.</source>
      <translation>%1 ignorado: substituiria o arquivo que está sendo lido.</translation>
    </message>
    <message>
      <source>Passed over %1: its name holds a NUL character.</source>
      <translation>%1 ignorado: o nome dele contém um caractere NUL.</translation>
    </message>
    <message>
      <source>Passed over %1: its name names no file.</source>
      <translation>%1 ignorado: o nome dele não indica nenhum arquivo.</translation>
    </message>
    <message>
      <source>Passed over %1: its path leads outside the destination folder.</source>
      <translation>%1 ignorado: o caminho dele sai da pasta de destino.</translation>
    </message>
    <message>
      <source>Passed over the link %1: its target %2 leads outside the destination folder.</source>
      <translation>Link %1 ignorado: o destino dele, %2, sai da pasta de destino.</translation>
    </message>
    <message>
      <source>Passed over the link %1: its target %2 was not extracted by this run.</source>
      <translation>Link %1 ignorado: o destino dele, %2, não foi extraído nesta operação.</translation>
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
      <translation>OK</translation>
    </message>
    <message>
      <source>Password</source>
      <translation>Senha</translation>
    </message>
    <message>
      <source>Show password</source>
      <translation>Mostrar senha</translation>
    </message>
    <message>
      <source>Type a password</source>
      <translation>Digite uma senha</translation>
    </message>
  </context>
  <context>
    <name>PelorixDlg</name>
    <message>
      <source>%1: The archive is either in unknown format or damaged</source>
      <translation>%1: o arquivo está em formato desconhecido ou danificado</translation>
    </message>
    <message>
      <source>Cancel</source>
      <translation>Cancelar</translation>
    </message>
    <message>
      <source>Enter password for protected files</source>
      <translation>Digite a senha dos arquivos protegidos</translation>
    </message>
    <message>
      <source>No folder selected</source>
      <translation>Nenhuma pasta selecionada</translation>
    </message>
    <message>
      <source>Password was incorrect<byte value="xd"/>
Please try again</source>
      <translation>A senha estava incorreta<byte value="xd"/>
Tente novamente</translation>
    </message>
    <message>
      <source>Test operation completed without errors</source>
      <translation>Teste concluído sem erros</translation>
    </message>
    <message>
      <source>Unable to create folder: %1</source>
      <translation>Não é possível criar a pasta: %1</translation>
    </message>
    <message>
      <source>Unable to open needed temporary file: %1<byte value="xd"/>
</source>
      <translation>Não é possível abrir o arquivo temporário necessário: %1<byte value="xd"/>
</translation>
    </message>
  </context>
  <context>
    <name>ProgressText</name>
    <message>
      <source>%1 h %2 min left</source>
      <translation>faltam %1 h %2 min</translation>
    </message>
    <message>
      <source>%1 min left</source>
      <translation>faltam %1 min</translation>
    </message>
    <message>
      <source>%1 of %2</source>
      <translation>%1 de %2</translation>
    </message>
    <message>
      <source>%1 s left</source>
      <translation>faltam %1 s</translation>
    </message>
    <message>
      <source>%1/s</source>
      <translation>%1/s</translation>
    </message>
    <message>
      <source>Archive: %1</source>
      <translation>Arquivo: %1</translation>
    </message>
    <message>
      <source>Destination: %1</source>
      <translation>Destino: %1</translation>
    </message>
    <message>
      <source>Extracting %1</source>
      <translation>Extraindo %1</translation>
    </message>
    <message>
      <source>Testing %1</source>
      <translation>Testando %1</translation>
    </message>
    <message>
      <source>Zipping to %1</source>
      <translation>Compactando em %1</translation>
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
      <translation>Arquivo ZIP a criar</translation>
    </message>
    <message>
      <source>Zip (*.zip)</source>
      <translation>ZIP (*.zip)</translation>
    </message>
    <message>
      <source>Zip files (*.zip)</source>
      <translation>Arquivos ZIP (*.zip)</translation>
    </message>
  </context>
  <context>
    <name>QtFrontEnd</name>
    <message>
      <source>Select a destination folder</source>
      <translation>Escolha uma pasta de destino</translation>
    </message>
  </context>
  <context>
    <name>RarMessages</name>
    <message>
      <source>
%-20s - CRC failed</source>
      <translation>
%-20s - falha de CRC</translation>
    </message>
    <message>
      <source>
%-20s : packed data CRC failed in volume %s</source>
      <translation>
%-20s : falha de CRC dos dados compactados no volume %s</translation>
    </message>
    <message>
      <source>
%s - the file header is corrupt</source>
      <translation>
%s - o cabeçalho do arquivo está corrompido</translation>
    </message>
    <message>
      <source>
CRC failed in the encrypted file %s. Corrupt file or wrong password.</source>
      <translation>
Falha de CRC no arquivo criptografado %s. Arquivo corrompido ou senha incorreta.</translation>
    </message>
    <message>
      <source>
Cannot create %s</source>
      <translation>
Não é possível criar %s</translation>
    </message>
    <message>
      <source>
Cannot create directory %s</source>
      <translation>
Não é possível criar a pasta %s</translation>
    </message>
    <message>
      <source>
Cannot find volume %s</source>
      <translation>
Volume %s não encontrado</translation>
    </message>
    <message>
      <source>
Cannot open %s</source>
      <translation>
Não é possível abrir %s</translation>
    </message>
    <message>
      <source>
Cannot read contents of %s</source>
      <translation>
Não é possível ler o conteúdo de %s</translation>
    </message>
    <message>
      <source>
Cannot unpack %s: its dictionary of %d MiB is larger than the 64 MiB the decoder reads</source>
      <translation>
Não é possível extrair %s: seu dicionário de %d MiB é maior que os 64 MiB que o decodificador lê</translation>
    </message>
    <message>
      <source>
Cannot unpack %s: the decoder could not be confined</source>
      <translation>
Não é possível extrair %s: o decodificador não pôde ser isolado</translation>
    </message>
    <message>
      <source>
ERROR: Corrupt %s data block</source>
      <translation>
ERRO: bloco de dados %s corrompido</translation>
    </message>
    <message>
      <source>
ERROR: Not enough disk space for %s.</source>
      <translation>
ERRO: espaço em disco insuficiente para %s.</translation>
    </message>
    <message>
      <source>
No files to extract</source>
      <translation>
Nenhum arquivo a extrair</translation>
    </message>
    <message>
      <source>
Not enough memory to unpack %s: it needs %d MiB, more than this computer can give</source>
      <translation>
Memória insuficiente para extrair %s: são necessários %d MiB, mais do que este computador pode oferecer</translation>
    </message>
    <message>
      <source>
The archive header is corrupt</source>
      <translation>
O cabeçalho do arquivo compactado está corrompido</translation>
    </message>
    <message>
      <source>
Unexpected end of archive</source>
      <translation>
Fim inesperado do arquivo</translation>
    </message>
    <message>
      <source>
Unsupported archive format. Please update RAR to a newer version.</source>
      <translation>
Formato de arquivo sem suporte. Atualize o RAR para uma versão mais recente.</translation>
    </message>
    <message>
      <source>
WARNING: You need to start extraction from a previous volume to unpack %s</source>
      <translation>
AVISO: para extrair %s, é preciso começar a extração por um volume anterior</translation>
    </message>
    <message>
      <source>
You need RAR %d.%d to unpack it</source>
      <translation>
É preciso o RAR %d.%d para extraí-lo</translation>
    </message>
    <message>
      <source>%1: The archive is either in unknown format or damaged</source>
      <translation>%1: o arquivo está em formato desconhecido ou danificado</translation>
    </message>
    <message>
      <source>Read error in the file %s</source>
      <translation>Erro de leitura no arquivo %s</translation>
    </message>
    <message>
      <source>Write error in the file %s</source>
      <translation>Erro de gravação no arquivo %s</translation>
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
      <translation>Não foi possível iniciar um navegador. Para baixar o instalador, abra este endereço:<byte value="xd"/>
%1</translation>
    </message>
    <message>
      <source>There is a new version available.<byte value="xd"/>
 Would you like to download the installer?</source>
      <translation>Há uma nova versão disponível.<byte value="xd"/>
Deseja baixar o instalador?</translation>
    </message>
  </context>
  <context>
    <name>ZipArchive</name>
    <message>
      <source>Cannot find volume %1</source>
      <translation>Volume %1 não encontrado</translation>
    </message>
  </context>
  <context>
    <name>ZipDirectory</name>
    <message>
      <source>entries %1 and %2 share bytes of the archive</source>
      <translation>os itens %1 e %2 compartilham bytes do arquivo</translation>
    </message>
    <message>
      <source>entry %1, %2: its data run into the central directory</source>
      <translation>item %1, %2: os dados dele invadem o diretório central</translation>
    </message>
    <message>
      <source>it lies on disk %1, which the archive does not have</source>
      <translation>ele está no disco %1, que o arquivo não tem</translation>
    </message>
    <message>
      <source>its data run past the end of the archive</source>
      <translation>os dados dele vão além do fim do arquivo</translation>
    </message>
    <message>
      <source>its local header is missing</source>
      <translation>falta o cabeçalho local dele</translation>
    </message>
    <message>
      <source>its local header names another file</source>
      <translation>o cabeçalho local dele indica outro arquivo</translation>
    </message>
    <message>
      <source>the central directory holds %1 whole records of the %2 it should</source>
      <translation>o diretório central contém %1 registros completos dos %2 que deveria</translation>
    </message>
  </context>
  <context>
    <name>ZipEntry</name>
    <message>
      <source>%1 Entry %2, %3.</source>
      <translation>%1 Item %2, %3.</translation>
    </message>
    <message>
      <source>%1 Entry %2, %3: %4.</source>
      <translation>%1 Item %2, %3: %4.</translation>
    </message>
    <message>
      <source>Cannot decompress %1: its compression method, %2 (%3), is not supported.</source>
      <translation>Não é possível descompactar %1: o método de compressão dele, %2 (%3), não tem suporte.</translation>
    </message>
    <message>
      <source>Cannot decrypt %1: its encryption method is not supported.</source>
      <translation>Não é possível descriptografar %1: o método de criptografia dele não tem suporte.</translation>
    </message>
    <message>
      <source>its data end after %1 of its %2 bytes</source>
      <translation>os dados dele terminam após %1 de seus %2 bytes</translation>
    </message>
    <message>
      <source>its encrypted data are shorter than their header</source>
      <translation>os dados criptografados dele são mais curtos que o cabeçalho</translation>
    </message>
    <message>
      <source>its encrypted data are too short</source>
      <translation>os dados criptografados dele são curtos demais</translation>
    </message>
    <message>
      <source>its link target is longer than a path can be</source>
      <translation>o destino do link dele é mais longo do que um caminho pode ser</translation>
    </message>
  </context>
  <context>
    <name>ZipError</name>
    <message>
      <source>Action aborted.</source>
      <translation>Ação cancelada.</translation>
    </message>
    <message>
      <source>An incorrect password set for the file being decrypted.</source>
      <translation>Foi definida uma senha incorreta para o arquivo a descriptografar.</translation>
    </message>
    <message>
      <source>Bzip2 library error (data error).</source>
      <translation>Erro da biblioteca Bzip2 (erro de dados).</translation>
    </message>
    <message>
      <source>Crc is mismatched.</source>
      <translation>O CRC não confere.</translation>
    </message>
    <message>
      <source>Damaged or not a zip file.</source>
      <translation>Arquivo danificado ou que não é ZIP.</translation>
    </message>
    <message>
      <source>Error while removing a file</source>
      <translation>Erro ao remover um arquivo</translation>
    </message>
    <message>
      <source>Mismatched authentication code in WinZip AEC decrypted data.</source>
      <translation>Código de autenticação não confere nos dados descriptografados com WinZip AEC.</translation>
    </message>
    <message>
      <source>Not enough memory.</source>
      <translation>Memória insuficiente.</translation>
    </message>
    <message>
      <source>The central directory was not found in the archive (or you were trying to open not the last volume of a segmented archive).</source>
      <translation>O diretório central não foi encontrado no arquivo (ou você tentou abrir um volume que não é o último de um arquivo segmentado).</translation>
    </message>
    <message>
      <source>Unknown error.</source>
      <translation>Erro desconhecido.</translation>
    </message>
    <message>
      <source>Zlib library error (data error).</source>
      <translation>Erro da biblioteca Zlib (erro de dados).</translation>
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
      <translation>%1 mudou de tamanho durante a leitura: armazenado como foi lido</translation>
    </message>
    <message>
      <source>%1 is a device, not a file: left out</source>
      <translation>%1 é um dispositivo, não um arquivo: deixado de fora</translation>
    </message>
    <message>
      <source>%1 is a pipe, not a file: left out</source>
      <translation>%1 é um pipe, não um arquivo: deixado de fora</translation>
    </message>
    <message>
      <source>%1 is a socket, not a file: left out</source>
      <translation>%1 é um socket, não um arquivo: deixado de fora</translation>
    </message>
    <message>
      <source>%1 is another name of %2: left out</source>
      <translation>%1 é outro nome de %2: deixado de fora</translation>
    </message>
    <message>
      <source>%1 is no longer what was listed: left out</source>
      <translation>%1 não é mais o que foi listado: deixado de fora</translation>
    </message>
    <message numerus="yes">
      <source>(and %n more)</source>
      <translation>
        <numerusform>(e mais %n)</numerusform>
        <numerusform>(e mais %n)</numerusform>
      </translation>
    </message>
    <message>
      <source>Cannot compress %1: %2</source>
      <translation>Não é possível compactar %1: %2</translation>
    </message>
    <message>
      <source>Cannot open %1: %2</source>
      <translation>Não é possível abrir %1: %2</translation>
    </message>
    <message>
      <source>Cannot open folder %1: %2</source>
      <translation>Não é possível abrir a pasta %1: %2</translation>
    </message>
    <message>
      <source>Cannot read %1: %2</source>
      <translation>Não é possível ler %1: %2</translation>
    </message>
    <message>
      <source>Cannot read link %1: %2</source>
      <translation>Não é possível ler o link %1: %2</translation>
    </message>
    <message>
      <source>Error trying to create Zip file.<byte value="xd"/>
%1</source>
      <translation>Erro ao criar o arquivo ZIP.<byte value="xd"/>
%1</translation>
    </message>
    <message>
      <source>Nothing to zip: no item was selected.</source>
      <translation>Nada a compactar: nenhum item foi selecionado.</translation>
    </message>
    <message>
      <source>Nothing to zip: none of the selected items exists:</source>
      <translation>Nada a compactar: nenhum dos itens selecionados existe:</translation>
    </message>
    <message>
      <source>These files were gone before they could be added and are not in the archive:</source>
      <translation>Estes arquivos sumiram antes de poderem ser adicionados e não estão no arquivo compactado:</translation>
    </message>
    <message>
      <source>These items are left out of the archive or stored otherwise than listed:</source>
      <translation>Estes itens ficaram fora do arquivo ou foram armazenados de forma diferente da listada:</translation>
    </message>
    <message>
      <source>These items are stored under other names, as their names were taken:</source>
      <translation>Estes itens foram armazenados com outros nomes, pois os nomes deles já estavam em uso:</translation>
    </message>
    <message>
      <source>Unknown error trying to create %1</source>
      <translation>Erro desconhecido ao criar %1</translation>
    </message>
  </context>
  <context>
    <name>ZipWriter</name>
    <message>
      <source>Cannot create %1: %2</source>
      <translation>Não é possível criar %1: %2</translation>
    </message>
    <message>
      <source>Cannot get random bytes: %1</source>
      <translation>Não é possível obter bytes aleatórios: %1</translation>
    </message>
    <message>
      <source>Cannot read %1: it grew past 4 GiB while it was read</source>
      <translation>Não é possível ler %1: ele passou de 4 GiB durante a leitura</translation>
    </message>
    <message>
      <source>Cannot write %1: %2</source>
      <translation>Não é possível gravar %1: %2</translation>
    </message>
  </context>
  <context>
    <name>ZiptoDlg</name>
    <message>
      <source>AES-256 (strong)</source>
      <translation>AES-256 (forte)</translation>
    </message>
    <message>
      <source>Archive name</source>
      <translation>Nome do arquivo</translation>
    </message>
    <message>
      <source>Best</source>
      <translation>Máxima</translation>
    </message>
    <message>
      <source>Browse</source>
      <translation>Procurar</translation>
    </message>
    <message>
      <source>Cancel</source>
      <translation>Cancelar</translation>
    </message>
    <message>
      <source>Compression level</source>
      <translation>Nível de compressão</translation>
    </message>
    <message>
      <source>Encryption</source>
      <translation>Criptografia</translation>
    </message>
    <message>
      <source>Fast</source>
      <translation>Rápida</translation>
    </message>
    <message>
      <source>Fastest</source>
      <translation>Mais rápida</translation>
    </message>
    <message>
      <source>Good</source>
      <translation>Boa</translation>
    </message>
    <message>
      <source>If you save this password it will be used when you select "Zip with saved password"</source>
      <translation>Se você salvar esta senha, ela será usada quando escolher “Compactar com a senha salva”</translation>
    </message>
    <message>
      <source>Normal</source>
      <translation>Normal</translation>
    </message>
    <message>
      <source>Passwords do not match</source>
      <translation>As senhas não coincidem</translation>
    </message>
    <message>
      <source>Protect archive with password</source>
      <translation>Proteger o arquivo com senha</translation>
    </message>
    <message>
      <source>Retype password for verification</source>
      <translation>Redigite a senha para confirmar</translation>
    </message>
    <message>
      <source>Save password</source>
      <translation>Salvar senha</translation>
    </message>
    <message>
      <source>Set name and parameters for Zip</source>
      <translation>Nome e parâmetros do arquivo ZIP</translation>
    </message>
    <message>
      <source>Start</source>
      <translation>Iniciar</translation>
    </message>
    <message>
      <source>Store</source>
      <translation>Armazenar</translation>
    </message>
    <message>
      <source>The path "%1" doesn't exist.<byte value="xd"/>
Create it?</source>
      <translation>O caminho “%1” não existe.<byte value="xd"/>
Deseja criá-lo?</translation>
    </message>
    <message>
      <source>Type password</source>
      <translation>Digite a senha</translation>
    </message>
    <message>
      <source>Unable to create folder: %1</source>
      <translation>Não é possível criar a pasta: %1</translation>
    </message>
    <message>
      <source>You must choose a name for the archive</source>
      <translation>Você precisa escolher um nome para o arquivo</translation>
    </message>
    <message>
      <source>You must fill in both password fields</source>
      <translation>Você precisa preencher os dois campos de senha</translation>
    </message>
    <message>
      <source>You must retype password for verification</source>
      <translation>Você precisa redigitar a senha para confirmar</translation>
    </message>
    <message>
      <source>ZipCrypto (compatible)</source>
      <translation>ZipCrypto (compatível)</translation>
    </message>
  </context>
</TS>
