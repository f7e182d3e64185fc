<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ru_RU">
<context>
    <name>Platform</name>
    <message>
        <source>Печать невозможна: в системе не установлен ни один принтер. Отчёт можно сохранить в файл PDF: «Файл → Сохранить отчёт (PDF)…»</source>
        <translation>Printing is not possible: no printer is installed on this system. The report can be saved as a PDF file: “File → Save Report (PDF)…”</translation>
    </message>
    <message>
        <source>Не удалось открыть справку </source>
        <translation>Could not open the help </translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Save As</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Значок программы</source>
        <translation>Program icon</translation>
    </message>
    <message>
        <source>&quot;Selvarin&quot;</source>
        <translation>&quot;Selvarin&quot;</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>2026, разработчики Selvarin</source>
        <translation>2026, the Selvarin developers</translation>
    </message>
    <message>
        <source>Комментарии</source>
        <translation>Comments</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Не удалось открыть адрес </source>
        <translation>Could not open the address </translation>
    </message>
</context>
<context>
    <name>TChartWindow</name>
    <message>
        <source>График вариантов</source>
        <translation>Chart of the selections</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;?</source>
        <translation>&amp;?</translation>
    </message>
    <message>
        <source>&amp;Язык</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&amp;Сохранить изображение…</source>
        <translation>&amp;Save Image…</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>&amp;Копировать</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation>Ctrl+C</translation>
    </message>
    <message>
        <source>&amp;Закрыть</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>&amp;Помощь</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>&amp;Русский</source>
        <translation>&amp;Russian</translation>
    </message>
    <message>
        <source>&amp;English</source>
        <translation>&amp;English</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Selvarin</source>
        <translation>Selvarin</translation>
    </message>
    <message>
        <source>Исходные данные</source>
        <translation>Input data</translation>
    </message>
    <message>
        <source>Введите</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source> удельную длину</source>
        <translation> the unit length</translation>
    </message>
    <message>
        <source>приоритет</source>
        <translation>the priority</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Введите удельную длину</source>
        <translation>Enter the unit length</translation>
    </message>
    <message>
        <source>Введите приоритет</source>
        <translation>Enter the priority</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Добавить данные в таблицу</source>
        <translation>Add the data to the table</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Удалить данные из последней ячейки</source>
        <translation>Delete the data of the last cell</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Очистить таблицу</source>
        <translation>Clear the table</translation>
    </message>
    <message>
        <source>оптиизируемый объем</source>
        <translation>the volume to optimise</translation>
    </message>
    <message>
        <source>Введите оптимизируемый объем</source>
        <translation>Enter the volume to optimise</translation>
    </message>
    <message>
        <source>Добавить объем</source>
        <translation>Add volume</translation>
    </message>
    <message>
        <source>Нажмите для ввода объема</source>
        <translation>Click to enter the volume</translation>
    </message>
    <message>
        <source>Решение</source>
        <translation>Solution</translation>
    </message>
    <message>
        <source>Ход решения</source>
        <translation>Solving progress</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;?</source>
        <translation>&amp;?</translation>
    </message>
    <message>
        <source>&amp;Язык</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&amp;Новый</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>&amp;Открыть задачу…</source>
        <translation>&amp;Open Problem…</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Сохранить задачу…</source>
        <translation>&amp;Save Problem…</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>На&amp;зад</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>&amp;Выход</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Помощь</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>&amp;О программе...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>Ctrl+F1</source>
        <translation>Ctrl+F1</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation>Ctrl+C</translation>
    </message>
    <message>
        <source>Вставить</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Ctrl+V</source>
        <translation>Ctrl+V</translation>
    </message>
    <message>
        <source>&amp;Русский</source>
        <translation>&amp;Russian</translation>
    </message>
    <message>
        <source>&amp;English</source>
        <translation>&amp;English</translation>
    </message>
    <message>
        <source>Задача Selvarin|*.selvarin</source>
        <translation>Selvarin problem|*.selvarin</translation>
    </message>
    <message>
        <source>|Все файлы|*</source>
        <translation>|All files|*</translation>
    </message>
    <message>
        <source>Открыть задачу</source>
        <translation>Open Problem</translation>
    </message>
    <message>
        <source>Сохранить задачу</source>
        <translation>Save Problem</translation>
    </message>
    <message>
        <source>задача</source>
        <translation>problem</translation>
    </message>
    <message>
        <source>Объем - </source>
        <translation>Volume - </translation>
    </message>
    <message>
        <source>Номер</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Длина</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Приоритет</source>
        <translation>Priority</translation>
    </message>
    <message>
        <source>Всего</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Введите значение в поле!</source>
        <translation>Enter a value in the field!</translation>
    </message>
    <message>
        <source>Введите значение поля</source>
        <translation>Enter the value of the field</translation>
    </message>
    <message>
        <source>Введите значение поля!</source>
        <translation>Enter the value of the field!</translation>
    </message>
    <message>
        <source>Нет смысла в решении этой задачи, т.к. оптимизируемый объем не менее суммы</source>
        <translation>There is no point in solving this problem, as the volume to optimise is not less than the sum</translation>
    </message>
    <message>
        <source>Внимательно введите исходные данные!</source>
        <translation>Enter the input data carefully!</translation>
    </message>
    <message>
        <source>Нажмите для вывода решения</source>
        <translation>Click to show the solution</translation>
    </message>
    <message>
        <source>В буфере обмена нет строк с длиной и приоритетом</source>
        <translation>The clipboard holds no rows with a length and a priority</translation>
    </message>
    <message>
        <source>В перетащенном тексте нет строк с длиной и приоритетом</source>
        <translation>The dropped text holds no rows with a length and a priority</translation>
    </message>
    <message>
        <source>Ничего не вставлено: </source>
        <translation>Nothing pasted: </translation>
    </message>
    <message>
        <source>строка %1 вставленного текста не помещается в таблицу (свободных строк: %2, строк для вставки: %3). Задачу с другим числом предметов откройте через «Файл → Открыть задачу…»</source>
        <translation>line %1 of the pasted text does not fit into the table (free rows: %2, rows to paste: %3). Open a problem with another number of items with “File → Open Problem…”</translation>
    </message>
    <message>
        <source>строка %1 таблицы</source>
        <translation>row %1 of the table</translation>
    </message>
    <message>
        <source>строка %1 вставленного текста</source>
        <translation>line %1 of the pasted text</translation>
    </message>
    <message>
        <source> (строка %1 вставленного текста)</source>
        <translation> (line %1 of the pasted text)</translation>
    </message>
    <message>
        <source>, столбец «%1»</source>
        <translation>, column “%1”</translation>
    </message>
    <message>
        <source>В поле вставляется одно число. Строки с длиной и приоритетом вставьте в таблицу: щёлкните таблицу и нажмите Ctrl+V</source>
        <translation>A field takes one number. Paste rows with a length and a priority into the table: click the table and press Ctrl+V</translation>
    </message>
    <message>
        <source>Задача не открыта: %1: %2</source>
        <translation>Problem not opened: %1: %2</translation>
    </message>
    <message>
        <source>Задача не открыта: %1%2: %3</source>
        <translation>Problem not opened: %1%2: %3</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Решение</source>
        <translation>Solution</translation>
    </message>
    <message>
        <source>Оптимальный вариант</source>
        <translation>Optimal selection</translation>
    </message>
    <message>
        <source>Ранжированные варианты</source>
        <translation>Ranked selections</translation>
    </message>
    <message>
        <source>Selvarin</source>
        <translation>Selvarin</translation>
    </message>
    <message>
        <source> - это общий метод поиска решения. Метод начинает работу с определения верхней и нижней границ для исходной задачи. Множество переменных разбивается на несколько собственных подмножеств, объединение которых совпадает с исходным множеством. Далее алгоритм повторяется рекурсивно к каждой из полученных подзадач. Процесс поиска решения продолжается до тех пор, пока каждая из подзадач не будет решена или выкинута.</source>
        <translation> is a general method of searching for a solution. The method starts by finding upper and lower bounds for the original problem. The set of variables is divided into several proper subsets whose union is the original set. The algorithm is then repeated recursively for each of the subproblems obtained. The search goes on until every subproblem has been solved or discarded.</translation>
    </message>
    <message>
        <source>Сохранить результаты</source>
        <translation>Save results</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;?</source>
        <translation>&amp;?</translation>
    </message>
    <message>
        <source>&amp;Язык</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&amp;График</source>
        <translation>&amp;Chart</translation>
    </message>
    <message>
        <source>Ctrl+G</source>
        <translation>Ctrl+G</translation>
    </message>
    <message>
        <source>Сохранить &amp;отчёт (PDF)…</source>
        <translation>Save &amp;Report (PDF)…</translation>
    </message>
    <message>
        <source>&amp;Печать…</source>
        <translation>&amp;Print…</translation>
    </message>
    <message>
        <source>Ctrl+P</source>
        <translation>Ctrl+P</translation>
    </message>
    <message>
        <source>На&amp;зад</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>&amp;Выход</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Помощь</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>&amp;О программе...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>Ctrl+F1</source>
        <translation>Ctrl+F1</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation>Ctrl+C</translation>
    </message>
    <message>
        <source>&amp;Русский</source>
        <translation>&amp;Russian</translation>
    </message>
    <message>
        <source>&amp;English</source>
        <translation>&amp;English</translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message>
        <source>Выберите:</source>
        <translation>Choose:</translation>
    </message>
    <message>
        <source>Вас приветствует программа по решению задач комбинаторного программирования при помощи Selvarin.</source>
        <translation>Welcome to the program for solving combinatorial programming problems with Selvarin.</translation>
    </message>
    <message>
        <source>Пожалуйста, выберите количество элементов для решения Вашей задачи!</source>
        <translation>Please choose the number of items of your problem!</translation>
    </message>
    <message>
        <source>4 элемента</source>
        <translation>4 items</translation>
    </message>
    <message>
        <source>5 элементов</source>
        <translation>5 items</translation>
    </message>
    <message>
        <source>6 элементов</source>
        <translation>6 items</translation>
    </message>
    <message>
        <source>7 элементов</source>
        <translation>7 items</translation>
    </message>
    <message>
        <source>8 элементов</source>
        <translation>8 items</translation>
    </message>
    <message>
        <source>9 элементов</source>
        <translation>9 items</translation>
    </message>
    <message>
        <source>10 элементов</source>
        <translation>10 items</translation>
    </message>
    <message>
        <source>11 элементов</source>
        <translation>11 items</translation>
    </message>
    <message>
        <source>12 элементов</source>
        <translation>12 items</translation>
    </message>
    <message>
        <source>13 элементов</source>
        <translation>13 items</translation>
    </message>
    <message>
        <source>Далее</source>
        <translation>Next</translation>
    </message>
</context>
</TS>
