<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>varnel::UserTexts</name>
    <message>
        <source>黑2/白2</source>
        <translation>Black 2/White 2</translation>
    </message>
    <message>
        <source>黑/白</source>
        <translation>Black/White</translation>
    </message>
    <message>
        <source>文件或文件夹不存在</source>
        <translation>The file or folder does not exist</translation>
    </message>
    <message>
        <source>这是文件夹，不是文件</source>
        <translation>This is a folder, not a file</translation>
    </message>
    <message>
        <source>这不是普通文件</source>
        <translation>This is not a regular file</translation>
    </message>
    <message>
        <source>文件或磁盘是只读的</source>
        <translation>The file or the disk is read-only</translation>
    </message>
    <message>
        <source>没有访问此文件或文件夹的权限</source>
        <translation>No permission to access this file or folder</translation>
    </message>
    <message>
        <source>文件正被其它程序使用</source>
        <translation>The file is in use by another program</translation>
    </message>
    <message>
        <source>文件已存在</source>
        <translation>The file already exists</translation>
    </message>
    <message>
        <source>无法建立文件夹，路径上有同名的文件</source>
        <translation>Cannot make the folder: a file of the same name is in the way</translation>
    </message>
    <message>
        <source>未能打开文件</source>
        <translation>Could not open the file</translation>
    </message>
    <message>
        <source>未能创建文件</source>
        <translation>Could not create the file</translation>
    </message>
    <message>
        <source>移动文件读写位置时出错</source>
        <translation>Error while moving the position in the file</translation>
    </message>
    <message>
        <source>读取文件时出错</source>
        <translation>Error while reading the file</translation>
    </message>
    <message>
        <source>写入文件时出错</source>
        <translation>Error while writing the file</translation>
    </message>
    <message>
        <source>磁盘空间不足（或超出了磁盘配额、文件大小上限），无法写完文件</source>
        <translation>Not enough disk space (or over the disk quota or the file size limit) to finish writing the file</translation>
    </message>
    <message>
        <source>文件意外结束（可能正被其它程序改动）</source>
        <translation>The file ended unexpectedly (another program may be changing it)</translation>
    </message>
    <message>
        <source>获取文件信息时出错</source>
        <translation>Error while asking for information about the file</translation>
    </message>
    <message>
        <source>无法用新写好的文件替换原文件</source>
        <translation>Could not replace the original file with the newly written one</translation>
    </message>
    <message>
        <source>无法用新写好的文件替换原文件，也没能把原文件移回原处；原文件现在是这个隐藏的文件</source>
        <translation>Could not replace the original file with the newly written one, nor move the original back; the original is now this hidden file</translation>
    </message>
    <message>
        <source>新文件已写好，但无法删除替换时留下的这个隐藏文件（原文件的旧内容）</source>
        <translation>The new file is in place, but this hidden file left by the replacement (the old content of the original) could not be removed</translation>
    </message>
    <message>
        <source>访问文件时出错</source>
        <translation>Error while accessing the file</translation>
    </message>
    <message>
        <source>未能打开文件！此文件可能正在被其它程序使用！</source>
        <translation>Could not open the file! Another program may be using it!</translation>
    </message>
    <message>
        <source>未能打开图片！</source>
        <translation>Could not open the picture!</translation>
    </message>
    <message>
        <source>已成功导入！</source>
        <translation>Written into the save!</translation>
    </message>
    <message>
        <source>成功导出图片！</source>
        <translation>Picture exported!</translation>
    </message>
    <message>
        <source>导出图片失败！</source>
        <translation>Exporting the picture failed!</translation>
    </message>
    <message>
        <source>未能备份存档，存档未被修改。</source>
        <translation>Could not back up the save; the save was not changed.</translation>
    </message>
    <message>
        <source>写入前的存档已备份至：</source>
        <translation>The save as it was before writing is backed up at:</translation>
    </message>
    <message>
        <source>存档可能只写入了一部分。</source>
        <translation>The save may be only partly written. </translation>
    </message>
    <message>
        <source>正在打开文件…</source>
        <translation>Opening the file…</translation>
    </message>
    <message>
        <source>正在打开图片…</source>
        <translation>Opening the picture…</translation>
    </message>
    <message>
        <source>正在读取存档…</source>
        <translation>Reading the save…</translation>
    </message>
    <message>
        <source>正在写入存档…</source>
        <translation>Writing the save…</translation>
    </message>
    <message>
        <source>正在导出图片…</source>
        <translation>Exporting the picture…</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>此文件不是有效的黑/白或黑2/白2存档（可能已损坏或格式不同）。</source>
        <translation>This file is not a valid Black/White or Black 2/White 2 save (it may be damaged or of another format). </translation>
    </message>
    <message>
        <source>此存档属于“%1”，与所选的“%2”不符。</source>
        <translation>This save belongs to “%1”, not to the selected “%2”. </translation>
    </message>
    <message>
        <source>存档未被修改。</source>
        <translation>The save was not changed.</translation>
    </message>
    <message>
        <source>%1：
%2</source>
        <translation>%1:
%2</translation>
    </message>
    <message>
        <source>
（系统错误 %1：%2）</source>
        <translation>
(system error %1: %2)</translation>
    </message>
</context>
<context>
    <name>varnel::WindowTexts</name>
    <message>
        <source>从存档导出→</source>
        <translation>From save →</translation>
    </message>
    <message>
        <source>←导入至存档</source>
        <translation>← To save</translation>
    </message>
    <message>
        <source>导出至图片→</source>
        <translation>To picture →</translation>
    </message>
    <message>
        <source>←从图片导入</source>
        <translation>← From picture</translation>
    </message>
    <message>
        <source>黑2/白2</source>
        <translation>B2/W2</translation>
    </message>
    <message>
        <source>黑/白</source>
        <translation>B/W</translation>
    </message>
    <message>
        <source>警示</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>由于本程序可能存在缺陷，因此在使用本程序之前，请一定要：
备份存档！
如果你已经备份完毕，请按确定</source>
        <translation>This program may have faults, so before you use it, be sure to:
back up your save!
If you have made your backup, press OK</translation>
    </message>
    <message>
        <source>请一定选择口袋妖怪黑/白/黑2/白2的存档文件，并确保窗口左侧的单选框内已正确选择对应的游戏。若选择别的文件或不对应的存档将造成不可挽回的数据损坏！
请一定提前备份存档！
按“确定”继续</source>
        <translation>Be sure to choose a save file of Pokémon Black/White/Black 2/White 2, and make sure that its game is selected on the left of the window. Choosing another file or a save of the other game will damage data beyond repair!
Be sure to back up your save first!
Press “OK” to go on</translation>
    </message>
    <message>
        <source>请在窗口左侧选择对应的游戏后再试。</source>
        <translation>Select its game on the left of the window and try again. </translation>
    </message>
    <message>
        <source>图像</source>
        <translation>Pictures</translation>
    </message>
    <message>
        <source>所有文件</source>
        <translation>All files</translation>
    </message>
    <message>
        <source>图片转换选项</source>
        <translation>Picture conversion options</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>亮度阀值</source>
        <translation>Threshold</translation>
    </message>
    <message>
        <source>缩放复位</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>拖动左侧图像可移动其位置</source>
        <translation>Drag the picture to move it</translation>
    </message>
    <message>
        <source>移动复位</source>
        <translation>Reset offset</translation>
    </message>
</context>
<context>
    <name>varnel::cli::CliTexts</name>
    <message>
        <source>用法：%1 命令 [参数]</source>
        <translation>Usage: %1 COMMAND [ARGUMENTS]</translation>
    </message>
    <message>
        <source>在黑/白、黑2/白2 的存档、涂鸦与图片之间转换，与 Varnel 窗口的做法相同。</source>
        <translation>Moves the doodle between Black/White and Black 2/White 2 saves, doodles and pictures, as the Varnel window does.</translation>
    </message>
    <message>
        <source>命令：</source>
        <translation>Commands:</translation>
    </message>
    <message>
        <source>各命令的参数见“%1 命令 --help”；“%1 --version”显示版本。</source>
        <translation>See “%1 COMMAND --help” for a command&apos;s arguments; “%1 --version” shows the version.</translation>
    </message>
    <message>
        <source>把存档中的涂鸦存为 BMP 图片</source>
        <translation>store the doodle of a save as a BMP picture</translation>
    </message>
    <message>
        <source>把图片转换为涂鸦，存为 BMP 图片</source>
        <translation>convert a picture into a doodle, stored as a BMP picture</translation>
    </message>
    <message>
        <source>把涂鸦写入存档，并修复其校验和</source>
        <translation>write a doodle into a save and repair its checksums</translation>
    </message>
    <message>
        <source>判断存档属于哪对游戏，并检查其校验和</source>
        <translation>tell which game pair a save belongs to and check its checksums</translation>
    </message>
    <message>
        <source>退出状态：
  0  完成
  1  被拒绝或失败，未写入任何文件（原因与文件见标准错误输出）
  2  命令行有误
  3  写入存档中途失败：存档可能只写入了一部分，写入前的备份见标准错误输出</source>
        <translation>Exit status:
  0  done
  1  refused or failed, no file written (the reason and the file are on standard error)
  2  a wrong command line
  3  writing into the save failed part-way: the save may be partly written; the backup made before is on standard error</translation>
    </message>
    <message>
        <source>缺少命令。</source>
        <translation>No command given.</translation>
    </message>
    <message>
        <source>未知的命令：“%1”。</source>
        <translation>Unknown command: “%1”.</translation>
    </message>
    <message>
        <source>用“%1 %2 --help”查看用法。</source>
        <translation>See “%1 %2 --help” for its usage.</translation>
    </message>
    <message>
        <source>用法：%1 %2</source>
        <translation>Usage: %1 %2</translation>
    </message>
    <message>
        <source>显示此帮助。</source>
        <translation>Shows this help.</translation>
    </message>
    <message>
        <source>缺少参数：%1。</source>
        <translation>Missing argument: %1.</translation>
    </message>
    <message>
        <source>多余的参数：“%1”。</source>
        <translation>Extra argument: “%1”.</translation>
    </message>
    <message>
        <source>缺少选项 --%1。</source>
        <translation>Missing option --%1.</translation>
    </message>
    <message>
        <source>--%1 的文件名为空。</source>
        <translation>The file name of --%1 is empty.</translation>
    </message>
    <message>
        <source>输出的 BMP 图片（192 × 64，24 位）；已有的文件在新文件写完后才被替换。</source>
        <translation>The BMP picture to write (192 × 64, 24 bits); a file already there is replaced only once the new one is complete.</translation>
    </message>
    <message>
        <source>要读取的存档文件（*.sav、*.dsv）。</source>
        <translation>The save file to read (*.sav, *.dsv).</translation>
    </message>
    <message>
        <source>要写入的存档文件（*.sav、*.dsv）。</source>
        <translation>The save file to write into (*.sav, *.dsv).</translation>
    </message>
    <message>
        <source>要检查的存档文件（*.sav、*.dsv）。</source>
        <translation>The save file to check (*.sav, *.dsv).</translation>
    </message>
    <message>
        <source>要转换的图片文件。</source>
        <translation>The picture file to convert.</translation>
    </message>
    <message>
        <source>转换选项</source>
        <translation>conversion options</translation>
    </message>
    <message>
        <source>亮度阀值下限，0–%1，默认 %2：亮度 R+G+B 低于它的像素为黑色。</source>
        <translation>The lower brightness threshold, 0–%1, default %2: a pixel whose brightness R+G+B is below it becomes black.</translation>
    </message>
    <message>
        <source>亮度阀值上限，0–%1，默认 %2，不小于下限：亮度不低于它的像素为白色，两阀值之间为棋盘格。</source>
        <translation>The upper brightness threshold, 0–%1, default %2, not below the lower one: a pixel whose brightness is not below it becomes white; between the two thresholds, a checkerboard.</translation>
    </message>
    <message>
        <source>图片转换选项中缩放滑块的位置，%1–%2，默认 %3（100%）：每 100 格放大 10 倍。</source>
        <translation>The position of the zoom slider of the picture conversion options, %1–%2, default %3 (100%): every 100 steps enlarge 10 times.</translation>
    </message>
    <message>
        <source>缩放倍数，正的小数，1 为 100%；不能与 --zoom 同用。</source>
        <translation>The scale, a positive decimal number, 1 being 100%; not together with --zoom.</translation>
    </message>
    <message>
        <source>图片的位置偏移，单位为涂鸦的像素，可为负：正值把图片向左、向上移。默认 0,0。</source>
        <translation>The offset of the picture in doodle pixels, may be negative: positive values move the picture left and up. Default 0,0.</translation>
    </message>
    <message>
        <source>缩放并移动图片，使整幅图片居中显示在涂鸦中，与在图片转换选项中双击预览相同；不能与 --zoom、--scale 或 --offset 同用。</source>
        <translation>Zooms and moves the picture so that the whole picture shows centred in the doodle, as a double-click on the preview of the picture conversion options does; not together with --zoom, --scale or --offset.</translation>
    </message>
    <message>
        <source>--%1 须为 %2 到 %3 的整数，而不是“%4”。</source>
        <translation>--%1 must be a whole number from %2 to %3, not “%4”.</translation>
    </message>
    <message>
        <source>--fit 不能与 --zoom、--scale 或 --offset 同用。</source>
        <translation>--fit cannot be used together with --zoom, --scale or --offset.</translation>
    </message>
    <message>
        <source>亮度阀值下限 %1 大于上限 %2。</source>
        <translation>The lower brightness threshold %1 is above the upper one, %2.</translation>
    </message>
    <message>
        <source>--zoom 与 --scale 只能用其一。</source>
        <translation>Only one of --zoom and --scale can be used.</translation>
    </message>
    <message>
        <source>--scale 须为正的小数，而不是“%1”。</source>
        <translation>--scale must be a positive decimal number, not “%1”.</translation>
    </message>
    <message>
        <source>--offset 须为两个以逗号隔开的整数 X,Y，而不是“%1”。</source>
        <translation>--offset must be two whole numbers X,Y separated by a comma, not “%1”.</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>存档属于哪对游戏：%1，或 %2（默认）：由存档第一份数据的校验表判断。</source>
        <translation>The game pair the save belongs to: %1, or %2 (the default): told by the checksum table of the save&apos;s first copy of its data.</translation>
    </message>
    <message>
        <source>--game 须为 %1 或 %2，而不是“%3”。</source>
        <translation>--game must be %1 or %2, not “%3”.</translation>
    </message>
    <message>
        <source>把存档中的涂鸦存为 BMP 图片，与窗口中“从存档导出→”后“导出至图片→”所得的文件相同。不是黑/白或黑2/白2的有效存档时不作任何改动，以状态 1 结束。</source>
        <translation>Stores the doodle of a save as a BMP picture, the very file that “From save →” followed by “To picture →” gives in the window. A file that is no valid Black/White or Black 2/White 2 save changes nothing and ends with status 1.</translation>
    </message>
    <message>
        <source>不是有效的存档也照样读取：如窗口一样，取文件中涂鸦所在位置的字节。</source>
        <translation>Reads a file that is no valid save all the same: as the window does, the bytes where a save keeps its doodle.</translation>
    </message>
    <message>
        <source>若仍要读取，请加 --force。</source>
        <translation>To read it all the same, add --force.</translation>
    </message>
    <message>
        <source>把图片（BMP、PNG、GIF、JPEG）转换为涂鸦并存为 BMP 图片，与窗口中以同样的选项“←从图片导入”后“导出至图片→”所得的文件相同。</source>
        <translation>Converts a picture (BMP, PNG, GIF, JPEG) into a doodle and stores it as a BMP picture, the very file that “← From picture” with the same options followed by “To picture →” gives in the window.</translation>
    </message>
    <message>
        <source>把涂鸦写入存档的两份数据，并修复其校验和，与窗口中“←导入至存档”相同。写入前先检查存档，不是所选游戏的存档时不作任何改动；再把存档原样备份到 %1，备份不成时也不作任何改动。写入中途失败时以状态 3 结束：存档可能只写入了一部分。</source>
        <translation>Writes a doodle into both copies of the data in a save and repairs their checksums, as “← To save” does in the window. The save is checked first, and a file that is not a save of the game pair changes nothing; then the save is backed up as it is into %1, and nothing changes when no backup can be made. A failure part-way through writing ends with status 3: the save may be partly written.</translation>
    </message>
    <message>
        <source>涂鸦图片，%1 像素：亮度 R+G+B 低于 %2 的像素为黑色，其余为白色。</source>
        <translation>A doodle picture of %1 pixels: a pixel whose brightness R+G+B is below %2 is black, any other white.</translation>
    </message>
    <message>
        <source>要转换为涂鸦的图片，与 convert 命令相同。</source>
        <translation>A picture to convert into the doodle, as the convert command does.</translation>
    </message>
    <message>
        <source>写入前不备份存档。</source>
        <translation>Writes without backing up the save first.</translation>
    </message>
    <message>
        <source>须给出 --doodle 或 --picture 之一。</source>
        <translation>Give one of --doodle and --picture.</translation>
    </message>
    <message>
        <source>转换选项只能与 --picture 同用。</source>
        <translation>Conversion options can only be used with --picture.</translation>
    </message>
    <message>
        <source>请改用 --game %1 后再试。</source>
        <translation>Use --game %1 instead and try again. </translation>
    </message>
    <message>
        <source>此文件的校验表对两对游戏都成立，无法判断它属于哪一对。请用 --game 指定后再试。存档未被修改。</source>
        <translation>The checksum table of this file holds for both game pairs, so it cannot tell which one it belongs to. Choose one with --game and try again. The save was not changed.</translation>
    </message>
    <message>
        <source>游戏：%1</source>
        <translation>Game: %1</translation>
    </message>
    <message>
        <source>涂鸦图片须为 %1 像素，而此图片为 %2 像素。</source>
        <translation>A doodle picture must be %1 pixels, but this picture is %2 pixels.</translation>
    </message>
    <message>
        <source>输出的文件就是输入的文件（或其链接），写入会毁掉输入。未作任何改动。</source>
        <translation>The output file is the input file (or a link to it): writing would destroy the input. Nothing was changed.</translation>
    </message>
    <message>
        <source>%1：文件只有 %2 字节，而存档至少有 %3 字节</source>
        <translation>%1: the file has only %2 bytes, but a save has at least %3 bytes</translation>
    </message>
    <message>
        <source>%1：第 1 份数据的校验表校验和不符</source>
        <translation>%1: the checksum of the checksum table of the first copy does not match</translation>
    </message>
    <message>
        <source>判断存档属于哪对游戏，并检查其两份数据的校验表和每个数据块的校验和。有校验和错误，或不是有效存档时，以状态 1 结束。</source>
        <translation>Tells which game pair a save belongs to, and checks the checksum table and the checksum of every data block in both copies of its data. A checksum error, or a file that is no valid save, ends with status 1.</translation>
    </message>
    <message>
        <source>第 %1 份数据（%2 起）：</source>
        <translation>Copy %1 of the data (from %2):</translation>
    </message>
    <message>
        <source>  校验表：正确</source>
        <translation>  checksum table: holds</translation>
    </message>
    <message>
        <source>  校验表：错误</source>
        <translation>  checksum table: wrong</translation>
    </message>
    <message>
        <source>  数据块：%1 块的校验和全部正确</source>
        <translation>  data blocks: the checksums of all %1 blocks hold</translation>
    </message>
    <message>
        <source>  数据块校验和错误：%1</source>
        <translation>  data blocks with a wrong checksum: %1</translation>
    </message>
    <message>
        <source>  校验表中与数据块不符的条目：%1</source>
        <translation>  checksum table entries that disagree with their block: %1</translation>
    </message>
    <message>
        <source>块 %1（%2）</source>
        <translation>block %1 (%2)</translation>
    </message>
    <message>
        <source>存档中有校验和错误。</source>
        <translation>The save has checksum errors.</translation>
    </message>
    <message>
        <source>所有校验和都正确。</source>
        <translation>All checksums hold.</translation>
    </message>
</context>
</TS>
